#include "logic/audio/jacklib.h"

#include "logic/audio/dynlib.h"

namespace core {

namespace {

using dynlib::load;

const JackLib *loadJack()
{
    // The library's run-time name (its soname), as installed by libjack-jackd2-0 (and by
    // PipeWire's JACK server, pipewire-jack).
    static JackLib api {};
    const bool loaded = dynlib::open("libjack.so.0", [](void *lib) {
#define METRIVO_JACK(f) load(lib, api.f, "jack_" #f)
        return METRIVO_JACK(client_open) && METRIVO_JACK(client_close) && METRIVO_JACK(get_sample_rate)
               && METRIVO_JACK(get_buffer_size) && METRIVO_JACK(port_register) && METRIVO_JACK(port_get_buffer)
               && METRIVO_JACK(port_name) && METRIVO_JACK(set_process_callback) && METRIVO_JACK(on_shutdown)
               && METRIVO_JACK(activate) && METRIVO_JACK(deactivate) && METRIVO_JACK(connect) && METRIVO_JACK(get_ports)
               && METRIVO_JACK(free) && METRIVO_JACK(last_frame_time) && METRIVO_JACK(set_error_function)
               && METRIVO_JACK(set_info_function) && METRIVO_JACK(midi_clear_buffer)
               && METRIVO_JACK(midi_event_write) && METRIVO_JACK(midi_get_event_count)
               && METRIVO_JACK(midi_event_get) && METRIVO_JACK(set_timebase_callback)
               && METRIVO_JACK(release_timebase) && METRIVO_JACK(transport_query);
#undef METRIVO_JACK
    });
    if (!loaded)
        return nullptr;
    // libjack writes its own complaints (a server that does not answer) to standard error; the
    // program says in one line what it means.
    api.set_error_function([](const char *) {});
    api.set_info_function([](const char *) {});
    return &api;
}

} // namespace

const JackLib *jackLib()
{
    static const JackLib *const api = loadJack();
    return api;
}

} // namespace core
