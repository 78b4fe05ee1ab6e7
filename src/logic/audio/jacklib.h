#pragma once
// libjack's functions, loaded with dlopen() the first time JACK is asked for, as libpulse is
// (pulselib.h): a machine without libjack runs as before.
#include <jack/jack.h>
#include <jack/midiport.h>

namespace core {

struct JackLib
{
    decltype(&jack_client_open) client_open;
    decltype(&jack_client_close) client_close;
    decltype(&jack_get_sample_rate) get_sample_rate;
    decltype(&jack_get_buffer_size) get_buffer_size;
    decltype(&jack_port_register) port_register;
    decltype(&jack_port_get_buffer) port_get_buffer;
    decltype(&jack_port_name) port_name;
    decltype(&jack_set_process_callback) set_process_callback;
    decltype(&jack_on_shutdown) on_shutdown;
    decltype(&jack_activate) activate;
    decltype(&jack_deactivate) deactivate;
    decltype(&jack_connect) connect;
    decltype(&jack_get_ports) get_ports;
    decltype(&jack_free) free;
    decltype(&jack_last_frame_time) last_frame_time;
    decltype(&jack_set_error_function) set_error_function;
    decltype(&jack_set_info_function) set_info_function;
    decltype(&jack_midi_clear_buffer) midi_clear_buffer;
    decltype(&jack_midi_event_write) midi_event_write;
    decltype(&jack_midi_get_event_count) midi_get_event_count;
    decltype(&jack_midi_event_get) midi_event_get;
    decltype(&jack_set_timebase_callback) set_timebase_callback;
    decltype(&jack_release_timebase) release_timebase;
    decltype(&jack_transport_query) transport_query;
};

// The loaded functions, or null when libjack is not installed or lacks one of them. Loaded once
// (thread-safe) and never unloaded.
const JackLib *jackLib();

} // namespace core
