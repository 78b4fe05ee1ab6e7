// Plain Qt windows to measure Metrivo's start-up against, on the same machine and in the same run
// (the rig's startup.py with the WM class "reference_window"). Without options: a 680 x 570
// main window with one label, which Qt lays out and draws only after the window is mapped.
//   --menu         also a menu bar of three menus and a line edit: text laid out before the
//                  window is shown, as on Metrivo's pages
//   --no-bus       the session bus address set to "disabled:" first, as Metrivo does where no
//                  session bus can answer (no D-Bus autolaunch fork)
//   --fonts-early  fontconfig's configuration read on a second thread while QApplication
//                  starts, as Metrivo does
// With all three it is the smallest window with a menu and a text field that starts the way
// Metrivo does: what Metrivo takes beyond it is its page.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool hasOption(int argc, char **argv, const char *option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const bool menu = hasOption(argc, argv, "--menu");
    if (hasOption(argc, argv, "--no-bus"))
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    std::thread fonts;
    if (hasOption(argc, argv, "--fonts-early"))
        fonts = std::thread([] { FcInit(); });
    QApplication app(argc, argv);
    if (fonts.joinable())
        fonts.join();
    QMainWindow window;
    if (menu) {
        window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
        window.menuBar()->addMenu(QStringLiteral("Options"))->addAction(QStringLiteral("Sound"));
        window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
        auto *field = new QLineEdit(QStringLiteral("120"), &window);
        field->setGeometry(20, 40, 80, 24);
    }
    auto *label = new QLabel(QStringLiteral("Tempo in beats per minute"), &window);
    label->setGeometry(20, 80, 300, 24);
    window.resize(680, 570);
    window.show();
    return QApplication::exec();
}
