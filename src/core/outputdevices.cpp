/*
 * Lists PulseAudio sinks through a private main loop, and keeps a preferred device name shared
 * under a mutex. listOutputDevices() pumps the loop, asks for the sink list once the context is
 * ready, and lets onSink() fill a Query until the end-of-list call sets done. Only a finished list
 * is returned; a timeout or a bad context state gives an empty one.
 */
#include "outputdevices.h"

#include <QMutex>

#include <pulse/pulseaudio.h>

#include <chrono>

namespace core {

namespace {

QMutex &preferredLock()
{
    static QMutex lock;
    return lock;
}

QString &preferred()
{
    static QString name;
    return name;
}

struct Query
{
    QList<OutputDevice> devices;
    bool done = false;
    bool failed = false;
};

void onSink(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    // Called once per sink with eol 0, then once with eol nonzero at the end; calls without info
    // add nothing.
    auto *q = static_cast<Query *>(userdata);
    if (eol != 0) {
        q->done = true;
        return;
    }
    if (info)
        q->devices.append({QString::fromUtf8(info->name), QString::fromUtf8(info->description)});
}

} // namespace

QList<OutputDevice> listOutputDevices(int timeoutMs)
{
    Query q;
    pa_mainloop *loop = pa_mainloop_new();
    if (!loop)
        return {};
    pa_context *context = pa_context_new(pa_mainloop_get_api(loop), "Metrivo device list");
    // PA_CONTEXT_NOAUTOSPAWN: asking for the list never starts a sound server.
    if (!context || pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        if (context)
            pa_context_unref(context);
        pa_mainloop_free(loop);
        return {};
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pa_operation *op = nullptr;
    while (!q.done && !q.failed && std::chrono::steady_clock::now() < deadline) {
        // Wait at most 20 ms a turn, so the deadline holds whatever the server does.
        pa_mainloop_prepare(loop, 20000);
        pa_mainloop_poll(loop);
        pa_mainloop_dispatch(loop);
        const pa_context_state_t state = pa_context_get_state(context);
        // The list is asked for only once, on the first turn the context is ready, since op stays
        // set afterwards.
        if (!PA_CONTEXT_IS_GOOD(state))
            q.failed = true;
        else if (state == PA_CONTEXT_READY && !op)
            op = pa_context_get_sink_info_list(context, onSink, &q);
    }
    // A request still pending at the deadline is cancelled before the context is freed, so onSink
    // is not left pointing at this Query.
    if (op) {
        pa_operation_cancel(op);
        pa_operation_unref(op);
    }
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return q.done ? q.devices : QList<OutputDevice>();
}

void setPreferredOutputDevice(const QString &name)
{
    QMutexLocker locker(&preferredLock());
    preferred() = name;
}

QString preferredOutputDevice()
{
    QMutexLocker locker(&preferredLock());
    return preferred();
}

} // namespace core
