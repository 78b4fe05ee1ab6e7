#pragma once
// libpulse's functions, loaded with dlopen() the first time the sound server is asked for.
//
// Linking libpulse would load it and its own libraries at every start, before the first window,
// although the output is opened on the mixer's opener thread. The types come from libpulse's own
// headers, the code from the library, found by its run-time name.
#include <pulse/pulseaudio.h>

namespace core {

struct PulseLib
{
    decltype(&pa_threaded_mainloop_new) threaded_mainloop_new;
    decltype(&pa_threaded_mainloop_free) threaded_mainloop_free;
    decltype(&pa_threaded_mainloop_start) threaded_mainloop_start;
    decltype(&pa_threaded_mainloop_stop) threaded_mainloop_stop;
    decltype(&pa_threaded_mainloop_lock) threaded_mainloop_lock;
    decltype(&pa_threaded_mainloop_unlock) threaded_mainloop_unlock;
    decltype(&pa_threaded_mainloop_get_api) threaded_mainloop_get_api;
    decltype(&pa_threaded_mainloop_set_name) threaded_mainloop_set_name;
    decltype(&pa_mainloop_new) mainloop_new;
    decltype(&pa_mainloop_free) mainloop_free;
    decltype(&pa_mainloop_get_api) mainloop_get_api;
    decltype(&pa_mainloop_prepare) mainloop_prepare;
    decltype(&pa_mainloop_poll) mainloop_poll;
    decltype(&pa_mainloop_dispatch) mainloop_dispatch;
    decltype(&pa_proplist_new) proplist_new;
    decltype(&pa_proplist_free) proplist_free;
    decltype(&pa_proplist_sets) proplist_sets;
    decltype(&pa_context_new) context_new;
    decltype(&pa_context_new_with_proplist) context_new_with_proplist;
    decltype(&pa_context_unref) context_unref;
    decltype(&pa_context_connect) context_connect;
    decltype(&pa_context_disconnect) context_disconnect;
    decltype(&pa_context_get_state) context_get_state;
    decltype(&pa_context_set_state_callback) context_set_state_callback;
    decltype(&pa_context_get_sink_info_list) context_get_sink_info_list;
    decltype(&pa_context_get_server_info) context_get_server_info;
    decltype(&pa_operation_cancel) operation_cancel;
    decltype(&pa_operation_unref) operation_unref;
    decltype(&pa_stream_new) stream_new;
    decltype(&pa_stream_unref) stream_unref;
    decltype(&pa_stream_connect_playback) stream_connect_playback;
    decltype(&pa_stream_disconnect) stream_disconnect;
    decltype(&pa_stream_get_state) stream_get_state;
    decltype(&pa_stream_set_state_callback) stream_set_state_callback;
    decltype(&pa_stream_set_write_callback) stream_set_write_callback;
    decltype(&pa_stream_set_underflow_callback) stream_set_underflow_callback;
    decltype(&pa_stream_get_underflow_index) stream_get_underflow_index;
    decltype(&pa_stream_begin_write) stream_begin_write;
    decltype(&pa_stream_write) stream_write;
    decltype(&pa_stream_cork) stream_cork;
    decltype(&pa_stream_get_latency) stream_get_latency;
    decltype(&pa_stream_get_time) stream_get_time;
    decltype(&pa_stream_get_sample_spec) stream_get_sample_spec;
    decltype(&pa_stream_get_buffer_attr) stream_get_buffer_attr;
    decltype(&pa_stream_update_timing_info) stream_update_timing_info;
    decltype(&pa_usec_to_bytes) usec_to_bytes;
    decltype(&pa_bytes_to_usec) bytes_to_usec;
    decltype(&pa_gettimeofday) gettimeofday;
    decltype(&pa_timeval_add) timeval_add;
};

// The loaded functions, or null when libpulse is not installed or lacks one of them. Loaded once
// (thread-safe) and never unloaded.
const PulseLib *pulseLib();

// Makes pulseLib() answer `table` instead of the library (tests: a fake sound server); null goes
// back to the library. Set it before any output is made.
void replacePulseLib(const PulseLib *table);

// The loaded functions, for code that runs only once pulseLib() has answered non-null.
inline const PulseLib &pulse() { return *pulseLib(); }

} // namespace core
