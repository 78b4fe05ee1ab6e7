#include "widgets/preferences/preferenceswindow.h"

#include "logic/base/catalogue.h"
#include "widgets/common/style.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace {

QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFont(ui::arial(13, false, true));
    ui::setTextColor(l, QColor(0xBB, 0xBB, 0xBB));
    return l;
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(ui::arial(14, true));
    ui::setTextColor(l, ui::kTextColor);
    l->setBuddy(buddy);
    return l;
}

} // namespace

PreferencesWindow::PreferencesWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(Glob::L_Pref_Title());
    setAttribute(Qt::WA_QuitOnClose, false);
    setPalette(ui::darkWindowPalette(palette()));
    ui::setDarkBackground(this);

    OutputList = new QComboBox(this);
    OutputList->setObjectName(QStringLiteral("OutputList"));
    OutputList->setAccessibleName(Glob::L_Pref_Output());
    OutputList->setMinimumWidth(360);
    OutputNote = note(QString(), this);
    OutputNote->setObjectName(QStringLiteral("OutputNote"));

    VisualOffset = new QSpinBox(this);
    VisualOffset->setObjectName(QStringLiteral("VisualOffset"));
    VisualOffset->setRange(-100, 100);
    VisualOffset->setSuffix(QStringLiteral(" ms"));
    VisualOffset->setAccessibleName(Glob::L_Pref_Offset());
    VisualOffset->setAccessibleDescription(Glob::L_Pref_OffsetHelp());
    auto *offsetNote = note(Glob::L_Pref_OffsetHelp(), this);
    offsetNote->setObjectName(QStringLiteral("OffsetNote"));

    LanguageList = new QComboBox(this);
    LanguageList->setObjectName(QStringLiteral("LanguageList"));
    LanguageList->addItem(Glob::L_Pref_LangSystem(), QStringLiteral("system"));
    LanguageList->addItem(QStringLiteral("English"), QStringLiteral("en"));
    LanguageList->addItem(QStringLiteral("Français"), QStringLiteral("fr"));
    LanguageList->setAccessibleName(Glob::L_Pref_Lang());
    LanguageList->setAccessibleDescription(Glob::L_Pref_LangNote());
    LanguageNote = note(Glob::L_Pref_LangNote(), this);
    LanguageNote->setObjectName(QStringLiteral("LanguageNote"));

    DefaultsButton = new QPushButton(Glob::L_Pref_Defaults(), this);
    DefaultsButton->setObjectName(QStringLiteral("DefaultsButton"));
    DefaultsButton->setAccessibleDescription(Glob::L_Pref_DefaultsHelp());
    DefaultsButton->setToolTip(Glob::L_Pref_DefaultsHelp());
    CloseButton = new QPushButton(Glob::L_Pref_Close(), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(6);
    form->addRow(caption(Glob::L_Pref_Output(), OutputList, this), OutputList);
    form->addRow(QString(), OutputNote);
    form->addRow(caption(Glob::L_Pref_Offset(), VisualOffset, this), VisualOffset);
    form->addRow(QString(), offsetNote);
    form->addRow(caption(Glob::L_Pref_Lang(), LanguageList, this), LanguageList);
    form->addRow(QString(), LanguageNote);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(DefaultsButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto *heading = new QLabel(Glob::L_Pref_Title(), this);
    heading->setObjectName(QStringLiteral("Title"));
    heading->setFont(ui::arialBlack(24));
    ui::setTextColor(heading, QColor(0xFF, 0xDD, 0x00));
    heading->setAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->addWidget(heading);
    column->addSpacing(10);
    column->addLayout(form);
    column->addSpacing(12);
    column->addLayout(buttons);
    setFixedWidth(680);

    // Keyboard order follows the layout.
    setTabOrder(OutputList, VisualOffset);
    setTabOrder(VisualOffset, LanguageList);
    setTabOrder(LanguageList, DefaultsButton);
    setTabOrder(DefaultsButton, CloseButton);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    connect(OutputList, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) {
            chosen_ = chosenOutput();
            Q_EMIT outputChosen(chosen_);
        }
    });
    connect(VisualOffset, &QSpinBox::valueChanged, this, [this](int ms) {
        if (!filling_)
            Q_EMIT visualOffsetChosen(ms);
    });
    connect(LanguageList, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            Q_EMIT languageChosen(chosenLanguage());
    });
    connect(DefaultsButton, &QPushButton::clicked, this, &PreferencesWindow::defaultsRequested);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    fillOutputs({}, QString());
}

PreferencesWindow::~PreferencesWindow()
{
    if (query_)
        query_->wait();
}

void PreferencesWindow::refreshDevices()
{
    if (query_ && query_->isRunning())
        return;
    delete query_;
    query_ = QThread::create([this] {
        const QList<core::OutputDevice> devices = core::listOutputDevices();
        // Delivered on the window's thread; the window outlives the query (see the destructor).
        QMetaObject::invokeMethod(
            this, [this, devices] { showDevices(devices); }, Qt::QueuedConnection);
    });
    query_->start();
}

void PreferencesWindow::showChoices(const QString &output, int visualOffsetMs, const QString &language)
{
    filling_ = true;
    chosen_ = output;
    fillOutputs(devices_, output);
    VisualOffset->setValue(visualOffsetMs);
    const int row = LanguageList->findData(language);
    LanguageList->setCurrentIndex(row < 0 ? 0 : row);
    filling_ = false;
}

void PreferencesWindow::showBackend(const QString &backend)
{
    backend_ = backend;
    OutputNote->setText(Glob::L_Pref_InUse().arg(backend_));
}

void PreferencesWindow::showDevices(const QList<core::OutputDevice> &devices)
{
    devices_ = devices;
    filling_ = true;
    fillOutputs(devices_, chosen_);
    filling_ = false;
}

void PreferencesWindow::fillOutputs(const QList<core::OutputDevice> &devices, const QString &chosen)
{
    OutputList->clear();
    OutputList->addItem(Glob::L_Pref_Auto(), QString());
    for (const core::OutputDevice &d : devices)
        OutputList->addItem(d.description.isEmpty() ? d.name : d.description, d.name);
    OutputList->addItem(Glob::L_Pref_Jack(), core::kJackChoice);
    OutputList->addItem(Glob::L_Pref_JackConnect(), core::kJackConnectChoice);
    int row = OutputList->findData(chosen);
    if (row < 0 && !chosen.isEmpty()) {
        // Remembered, but not offered by the server now (unplugged, or no server answered).
        OutputList->addItem(Glob::L_Pref_Missing().arg(chosen), chosen);
        row = OutputList->count() - 1;
    }
    OutputList->setCurrentIndex(row < 0 ? 0 : row);
}

QString PreferencesWindow::chosenOutput() const { return OutputList->currentData().toString(); }

int PreferencesWindow::visualOffset() const { return VisualOffset->value(); }

QString PreferencesWindow::chosenLanguage() const { return LanguageList->currentData().toString(); }
