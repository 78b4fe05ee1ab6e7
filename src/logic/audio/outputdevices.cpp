/*
 * Lists the sound server's output devices. It uses a private, non-threaded libpulse mainloop that
 * the caller's thread turns by hand until the list ends, the context fails or a deadline passes.
 * It also keeps the chosen device's name in a static guarded by a mutex.
 */
#include "logic/audio/outputdevices.h"

#include "logic/audio/pulselib.h"

#include <QMutex>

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

// Filled in while the loop turns. done is set once the server signals the end of the list, and
// failed when the context leaves its good states.
struct Query
{
    QList<OutputDevice> devices;
    bool done = false;
    bool failed = false;
};

void onSink(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    auto *q = static_cast<Query *>(userdata);
    // Any non-zero eol ends the listing with what was collected so far, including a negative one
    // from an error.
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
    // Without libpulse there is no sound server to ask: no devices, as when none answers.
    if (!pulseLib())
        return {};
    Query q;
    pa_mainloop *loop = pulse().mainloop_new();
    if (!loop)
        return {};
    pa_context *context = pulse().context_new(pulse().mainloop_get_api(loop), "Metrivo device list");
    // PA_CONTEXT_NOAUTOSPAWN: asking for the list never starts a sound server.
    if (!context || pulse().context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        if (context)
            pulse().context_unref(context);
        pulse().mainloop_free(loop);
        return {};
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pa_operation *op = nullptr;
    while (!q.done && !q.failed && std::chrono::steady_clock::now() < deadline) {
        // Wait at most 20 ms a turn, so the deadline holds whatever the server does.
        pulse().mainloop_prepare(loop, 20000);
        pulse().mainloop_poll(loop);
        pulse().mainloop_dispatch(loop);
        const pa_context_state_t state = pulse().context_get_state(context);
        if (!PA_CONTEXT_IS_GOOD(state))
            q.failed = true;
        else if (state == PA_CONTEXT_READY && !op)
            op = pulse().context_get_sink_info_list(context, onSink, &q);
    }
    // A request still pending at the deadline is cancelled before the context and loop are
    // released.
    if (op) {
        pulse().operation_cancel(op);
        pulse().operation_unref(op);
    }
    pulse().context_disconnect(context);
    pulse().context_unref(context);
    pulse().mainloop_free(loop);
    // A deadline reached partway through the list gives an empty list, not the partial one.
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
