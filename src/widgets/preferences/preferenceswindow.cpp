/*
 * Builds the Preferences window, with rows for the output device, the visual offset, the language
 * and a studio section (transport mode, MIDI output kind, note and velocity boxes for the clicks,
 * and MIDI-in bindings with Learn and Forget). The owner pushes current values in through
 * showChoices, showStudio and showBackend, and each user edit goes back out as a signal. While
 * values are being written, filling_ stays set, so the change handlers stay quiet and the owner's
 * own values are not echoed back. refreshDevices lists output devices on a worker thread and hands
 * them to showDevices, which refills the list and keeps chosen_ selected.
 */
#include "widgets/preferences/preferenceswindow.h"

#include "logic/base/catalogue.h"
#include "widgets/common/style.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Help line shown under a control: a wrapping label in a smaller grey font.
QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFont(ui::arial(13, false, true));
    ui::setTextColor(l, QColor(0xBB, 0xBB, 0xBB));
    return l;
}

// Bold row label whose buddy is the control, so the label's mnemonic moves focus to that control.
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
    // Closing this window alone never counts towards quitting the application.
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
    // Must run before the tab order below, because it creates TransportList, MidiOutList,
    // NoteBoxes, LearnButtons and ForgetButtons. It also adds its rows to form, so they sit below
    // the language row.
    buildStudio(form);
    column->addLayout(form);
    column->addSpacing(12);
    column->addLayout(buttons);
    setFixedWidth(680);

    // Keyboard order follows the layout.
    setTabOrder(OutputList, VisualOffset);
    setTabOrder(VisualOffset, LanguageList);
    setTabOrder(LanguageList, TransportList);
    setTabOrder(TransportList, MidiOutList);
    QWidget *previous = MidiOutList;
    // The previous variable carries the last widget in the chain, so the order runs unbroken: the
    // six note boxes, then Learn and Forget for each action in turn, then the two buttons.
    for (QSpinBox *box : NoteBoxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    for (int a = 0; a < core::kMidiActions; ++a) {
        setTabOrder(previous, LearnButtons[size_t(a)]);
        setTabOrder(LearnButtons[size_t(a)], ForgetButtons[size_t(a)]);
        previous = ForgetButtons[size_t(a)];
    }
    setTabOrder(previous, DefaultsButton);
    setTabOrder(DefaultsButton, CloseButton);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // chosen_ is updated only by a user pick. That value is what showDevices reselects after a
    // later device refresh.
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
    // Starts with no devices, so the list holds Automatic and the two JACK entries until
    // showDevices refills it.
    fillOutputs({}, QString());
}

void PreferencesWindow::buildStudio(QFormLayout *form)
{
    auto *section = new QLabel(Glob::L_Pref_Studio(), this);
    section->setObjectName(QStringLiteral("StudioTitle"));
    section->setFont(ui::arial(16, true));
    ui::setTextColor(section, QColor(0xFF, 0xDD, 0x00));

    TransportList = new QComboBox(this);
    TransportList->setObjectName(QStringLiteral("TransportList"));
    TransportList->addItem(Glob::L_Pref_TransportNone(), QString());
    TransportList->addItem(Glob::L_Pref_TransportLead(), QStringLiteral("lead"));
    TransportList->addItem(Glob::L_Pref_TransportFollow(), QStringLiteral("follow"));
    TransportList->setAccessibleName(ui::withoutColon(Glob::L_Pref_Transport()));
    TransportList->setAccessibleDescription(Glob::L_Pref_StudioNote());
    MidiOutList = new QComboBox(this);
    MidiOutList->setObjectName(QStringLiteral("MidiOutList"));
    MidiOutList->addItem(Glob::L_Pref_MidiNothing(), QString());
    MidiOutList->addItem(Glob::L_Pref_MidiClock(), QStringLiteral("clock"));
    MidiOutList->addItem(Glob::L_Pref_MidiNotes(), QStringLiteral("notes"));
    MidiOutList->addItem(Glob::L_Pref_MidiBoth(), QStringLiteral("clock+notes"));
    MidiOutList->setAccessibleName(ui::withoutColon(Glob::L_Pref_MidiOut()));
    MidiOutList->setAccessibleDescription(Glob::L_Pref_StudioNote());

    // The click notes: a row of note and velocity for the accent, the beat and the subdivision.
    const QStringList levels = Glob::L_PR_SampleLevels().split(QLatin1Char('\n'));
    // Only entries 0, 2 and 3 of the catalogue's sample-level list get note rows, in that order.
    // Entry 1 gets none.
    const QString levelNames[3] = {levels.value(0), levels.value(2), levels.value(3)};
    auto *notes = new QGridLayout;
    notes->setHorizontalSpacing(8);
    // Each level takes two grid columns. Its name spans both in row 0, and row 1 holds its note
    // box (k 0, range 0–127) and velocity box (k 1, range 1–127). The NoteBoxes index is 2*i+k, so
    // level i=1 uses boxes 2 and 3, and chosenNotes and showStudio depend on that
    // note-then-velocity order.
    for (int i = 0; i < 3; ++i) {
        auto *name = new QLabel(levelNames[i], this);
        name->setFont(ui::arial(13));
        notes->addWidget(name, 0, 2 * i, 1, 2);
        for (int k = 0; k < 2; ++k) {
            auto *box = new QSpinBox(this);
            box->setObjectName(QStringLiteral("NoteBox%1").arg(2 * i + k));
            box->setRange(k == 0 ? 0 : 1, 127);
            box->setAccessibleName((k == 0 ? Glob::L_Pref_NoteOf() : Glob::L_Pref_VelocityOf()).arg(levelNames[i]));
            box->setToolTip(box->accessibleName());
            notes->addWidget(box, 1, 2 * i + k);
            NoteBoxes[size_t(2 * i + k)] = box;
            // Any note or velocity change sends the whole studio state, not just the one box.
            connect(box, &QSpinBox::valueChanged, this, [this] {
                if (!filling_)
                    Q_EMIT studioChosen(chosenTransport(), chosenMidiOut(), chosenNotes());
            });
        }
    }

    // MIDI in: an action a row, what it is bound to, Learn and Forget.
    auto *bindings = new QGridLayout;
    bindings->setHorizontalSpacing(8);
    bindings->setVerticalSpacing(2);
    const QStringList actions = Glob::L_Pref_MidiActions().split(QLatin1Char('\n'));
    // One grid row per action. Object names come from kMidiActionNames[a], and each lambda
    // captures a by value, so each button reports its own action index.
    for (int a = 0; a < core::kMidiActions; ++a) {
        const QString action = actions.value(a);
        auto *name = new QLabel(action, this);
        name->setFont(ui::arial(13));
        auto *bound = new QLabel(this);
        bound->setObjectName(QStringLiteral("Binding_%1").arg(QLatin1String(core::kMidiActionNames[a])));
        bound->setFont(ui::arial(13));
        bound->setMinimumWidth(220);
        auto *learn = new QPushButton(Glob::L_Pref_Learn(), this);
        learn->setObjectName(QStringLiteral("Learn_%1").arg(QLatin1String(core::kMidiActionNames[a])));
        learn->setAccessibleName(Glob::L_Pref_LearnFor().arg(action));
        auto *forget = new QPushButton(Glob::L_Pref_Forget(), this);
        forget->setObjectName(QStringLiteral("Forget_%1").arg(QLatin1String(core::kMidiActionNames[a])));
        forget->setAccessibleName(Glob::L_Pref_ForgetFor().arg(action));
        bindings->addWidget(name, a, 0);
        bindings->addWidget(bound, a, 1);
        bindings->addWidget(learn, a, 2);
        bindings->addWidget(forget, a, 3);
        BindingLabels[size_t(a)] = bound;
        LearnButtons[size_t(a)] = learn;
        ForgetButtons[size_t(a)] = forget;
        connect(learn, &QPushButton::clicked, this, [this, a] { Q_EMIT learnRequested(a); });
        connect(forget, &QPushButton::clicked, this, [this, a] { Q_EMIT forgetRequested(a); });
    }

    form->addItem(new QSpacerItem(0, 8));
    form->addRow(section);
    form->addRow(caption(Glob::L_Pref_Transport(), TransportList, this), TransportList);
    form->addRow(caption(Glob::L_Pref_MidiOut(), MidiOutList, this), MidiOutList);
    // Buddies for these two rows are the first note box and the first Learn button, where the
    // row's mnemonic lands.
    form->addRow(caption(Glob::L_Pref_ClickNotes(), NoteBoxes[0], this), notes);
    auto *studioNote = note(Glob::L_Pref_StudioNote(), this);
    studioNote->setObjectName(QStringLiteral("StudioNote"));
    form->addRow(QString(), studioNote);
    form->addRow(caption(Glob::L_Pref_MidiIn(), LearnButtons[0], this), bindings);
    // Connected only after both lists are filled, so adding their first items (which moves the
    // current index from -1 to 0) emits nothing.
    for (QComboBox *list : {TransportList, MidiOutList})
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_)
                Q_EMIT studioChosen(chosenTransport(), chosenMidiOut(), chosenNotes());
        });
}

// Writes the owner's studio state into the controls with filling_ set, so no studioChosen goes
// out. findData gives -1 for a value that is not offered, and std::max turns that into the first
// entry.
void PreferencesWindow::showStudio(const QString &transport, const QString &midiOut, const QString &notes,
                                   const core::MidiBindings &bindings, int learning)
{
    filling_ = true;
    TransportList->setCurrentIndex(std::max(0, TransportList->findData(transport)));
    MidiOutList->setCurrentIndex(std::max(0, MidiOutList->findData(midiOut)));
    const QStringList values = notes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (size_t i = 0; i < NoteBoxes.size(); ++i)
        NoteBoxes[i]->setValue(values.value(qsizetype(i)).toInt());
    for (int a = 0; a < core::kMidiActions; ++a) {
        const std::optional<core::MidiTrigger> &t = bindings.trigger(core::MidiAction(a));
        // The row being learned shows the learning text. Any other row shows its bound trigger or
        // the unbound text, and Forget is enabled only when a trigger exists.
        const QString text = a == learning ? Glob::L_Pref_Learning() : t ? core::describe(*t) : Glob::L_Pref_Unbound();
        BindingLabels[size_t(a)]->setText(text);
        BindingLabels[size_t(a)]->setAccessibleName(text);
        ForgetButtons[size_t(a)]->setEnabled(t.has_value());
    }
    filling_ = false;
}

QString PreferencesWindow::chosenTransport() const { return TransportList->currentData().toString(); }

QString PreferencesWindow::chosenMidiOut() const { return MidiOutList->currentData().toString(); }

// Six numbers joined by single spaces in NoteBoxes order, the same format showStudio splits.
QString PreferencesWindow::chosenNotes() const
{
    QStringList values;
    for (QSpinBox *box : NoteBoxes)
        values << QString::number(box->value());
    return values.join(QLatin1Char(' '));
}

// Waits for a device query still running, so its thread is not destroyed mid-run.
PreferencesWindow::~PreferencesWindow()
{
    if (query_)
        query_->wait();
}

// A query still in progress makes this call do nothing. Otherwise the previous, finished thread is
// deleted and a new one is started. The device list is built off the window's thread and passed
// back by value.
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

// chosen_ is set before filling, so a later showDevices keeps this output selected too. A language
// not offered falls back to row 0, the system entry.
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

// Kept in devices_ so that showChoices refills from the latest list rather than an empty one.
void PreferencesWindow::showDevices(const QList<core::OutputDevice> &devices)
{
    devices_ = devices;
    filling_ = true;
    fillOutputs(devices_, chosen_);
    filling_ = false;
}

// Rebuilt in a fixed order: Automatic with empty data, then each device (its description, or its
// name when the description is empty), then the two JACK entries.
void PreferencesWindow::fillOutputs(const QList<core::OutputDevice> &devices, const QString &chosen)
{
    OutputList->clear();
    OutputList->addItem(Glob::L_Pref_Auto(), QString());
    for (const core::OutputDevice &d : devices)
        OutputList->addItem(d.description.isEmpty() ? d.name : d.description, d.name);
    OutputList->addItem(Glob::L_Pref_Jack(), core::kJackChoice);
    OutputList->addItem(Glob::L_Pref_JackConnect(), core::kJackConnectChoice);
    // An empty choice finds the Automatic entry. For example, with two devices offered and a
    // remembered "hw:1" not among them, rows 0–4 exist, so a missing entry is appended as row 5
    // and selected.
    int row = OutputList->findData(chosen);
    if (row < 0 && !chosen.isEmpty()) {
        // Remembered, but not offered by the server now (unplugged, or no server answered).
        OutputList->addItem(Glob::L_Pref_Missing().arg(chosen), chosen);
        row = OutputList->count() - 1;
    }
    OutputList->setCurrentIndex(row < 0 ? 0 : row);
}

// The selected entry's data: a device name, an empty string for Automatic, or one of the two JACK
// choice values.
QString PreferencesWindow::chosenOutput() const { return OutputList->currentData().toString(); }

int PreferencesWindow::visualOffset() const { return VisualOffset->value(); }

QString PreferencesWindow::chosenLanguage() const { return LanguageList->currentData().toString(); }
