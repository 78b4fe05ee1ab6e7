/*
 * Loads libpulse at run time into one static table of function pointers and hands out that table,
 * or a test's replacement when one is set. The load runs on the first pulseLib() call made without
 * a replacement. Its result, the table or null, is cached, so a missing library is never looked
 * for again.
 */
#include "logic/audio/pulselib.h"

#include "logic/audio/dynlib.h"

#include <atomic>

namespace core {

namespace {

using dynlib::load;

const PulseLib *loadPulse()
{
    // The library's run-time name (its soname), as installed by the libpulse0 package.
    static PulseLib api {};
    const bool loaded = dynlib::open("libpulse.so.0", [](void *lib) {
// Each use loads the symbol pa_<name> into the field <name>. The && chain stops at the first
// missing symbol, and the lambda then answers false.
#define METRIVO_PA(f) load(lib, api.f, "pa_" #f)
        return METRIVO_PA(threaded_mainloop_new) && METRIVO_PA(threaded_mainloop_free)
               && METRIVO_PA(threaded_mainloop_start) && METRIVO_PA(threaded_mainloop_stop)
               && METRIVO_PA(threaded_mainloop_lock) && METRIVO_PA(threaded_mainloop_unlock)
               && METRIVO_PA(threaded_mainloop_get_api) && METRIVO_PA(threaded_mainloop_set_name)
               && METRIVO_PA(mainloop_new) && METRIVO_PA(mainloop_free) && METRIVO_PA(mainloop_get_api)
               && METRIVO_PA(mainloop_prepare) && METRIVO_PA(mainloop_poll) && METRIVO_PA(mainloop_dispatch)
               && METRIVO_PA(proplist_new) && METRIVO_PA(proplist_free) && METRIVO_PA(proplist_sets)
               && METRIVO_PA(context_new) && METRIVO_PA(context_new_with_proplist) && METRIVO_PA(context_unref)
               && METRIVO_PA(context_connect) && METRIVO_PA(context_disconnect) && METRIVO_PA(context_get_state)
               && METRIVO_PA(context_set_state_callback) && METRIVO_PA(context_get_sink_info_list)
               && METRIVO_PA(context_get_server_info) && METRIVO_PA(operation_cancel) && METRIVO_PA(operation_unref)
               && METRIVO_PA(stream_new) && METRIVO_PA(stream_unref) && METRIVO_PA(stream_connect_playback)
               && METRIVO_PA(stream_disconnect) && METRIVO_PA(stream_get_state) && METRIVO_PA(stream_set_state_callback)
               && METRIVO_PA(stream_set_write_callback) && METRIVO_PA(stream_set_underflow_callback)
               && METRIVO_PA(stream_get_underflow_index) && METRIVO_PA(stream_begin_write) && METRIVO_PA(stream_write)
               && METRIVO_PA(stream_cork) && METRIVO_PA(stream_get_latency) && METRIVO_PA(stream_get_time)
               && METRIVO_PA(stream_get_sample_spec) && METRIVO_PA(stream_get_buffer_attr)
               && METRIVO_PA(stream_update_timing_info) && METRIVO_PA(usec_to_bytes) && METRIVO_PA(bytes_to_usec)
               && METRIVO_PA(gettimeofday) && METRIVO_PA(timeval_add);
#undef METRIVO_PA
    });
    // The table is handed out only when dynlib::open() reports success; otherwise the answer is
    // null.
    return loaded ? &api : nullptr;
}

std::atomic<const PulseLib *> &replacement()
{
    static std::atomic<const PulseLib *> table {nullptr};
    return table;
}

} // namespace

void replacePulseLib(const PulseLib *table) { replacement().store(table); }

const PulseLib *pulseLib()
{
    // The replacement is checked on every call, so storing null later goes back to the loaded
    // library.
    if (const PulseLib *fake = replacement().load())
        return fake;
    // Initialised once even when several threads call at the same time; a failed load stays null
    // for the life of the process.
    static const PulseLib *const api = loadPulse();
    return api;
}

} // namespace core
