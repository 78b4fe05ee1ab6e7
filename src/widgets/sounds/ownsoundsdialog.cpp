/*
 * Builds one grid row per sample level. Each row has a label showing the file in use, a Choose
 * button that opens a file picker, and a Default button that drops that level's own file. The
 * chosen paths are kept in samples_, indexed by level. A chosen file goes through
 * metronome::keepOwnSample, and only a non-empty kept path replaces the level's entry; a refusal
 * puts the file name and the error on the status line instead. Each successful change repaints the
 * rows through showSamples and emits samplesChanged with the whole set, while setSamples only
 * repaints.
 */
#include "widgets/sounds/ownsoundsdialog.h"

#include "logic/base/catalogue.h"
#include "widgets/common/style.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OwnSoundsDialog::OwnSoundsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OwnSoundsDialog"));
    setWindowTitle(Glob::L_OS_Title());
    setAccessibleName(Glob::L_OS_Title());
    setPalette(ui::darkWindowPalette(palette()));
    setAutoFillBackground(true);
    setFont(ui::arial(13));

    auto *root = new QVBoxLayout(this);
    auto *intro = new QLabel(Glob::L_OS_Intro(), this);
    intro->setObjectName(QStringLiteral("OwnSoundsIntro"));
    intro->setWordWrap(true);
    root->addWidget(intro);

    auto *grid = new QGridLayout;
    // The level names arrive as one newline-separated text. value() yields an empty name when
    // there are fewer lines than levels, so every row still builds.
    const QStringList levels = Glob::L_PR_SampleLevels().split(QLatin1Char('\n'));
    for (int level = 0; level < metronome::kSampleLevels; ++level) {
        const QString levelName = levels.value(level);
        const QString key = QLatin1String(metronome::kSampleLevelNames[level]);
        auto *name = new QLabel(Glob::L_OS_Level().arg(levelName), this);
        auto *file = new QLabel(this);
        file->setObjectName(QStringLiteral("File_") + key);
        file->setMinimumWidth(220);
        auto *choose = new QPushButton(Glob::L_PR_ChooseSample(), this);
        choose->setObjectName(QStringLiteral("Choose_") + key);
        choose->setAccessibleName(Glob::L_OS_ChooseFor().arg(levelName));
        choose->setToolTip(Glob::L_PR_SampleHelp());
        auto *reset = new QPushButton(Glob::L_PR_DefaultSample(), this);
        reset->setObjectName(QStringLiteral("Default_") + key);
        reset->setAccessibleName(Glob::L_OS_DefaultFor().arg(levelName));
        // The label's buddy is Choose, so the label's mnemonic focuses the button that picks the
        // file.
        name->setBuddy(choose);
        grid->addWidget(name, level, 0);
        grid->addWidget(file, level, 1);
        grid->addWidget(choose, level, 2);
        grid->addWidget(reset, level, 3);
        // Both are kept by level, so showSamples can set the file label and the Default button for
        // the same index as samples_.
        files_[size_t(level)] = file;
        defaults_[size_t(level)] = reset;
        // level is captured by value, so each row's lambda keeps its own index after the loop
        // moves on.
        connect(choose, &QPushButton::clicked, this, [this, level] {
            const QString path = QFileDialog::getOpenFileName(this, ui::withoutColon(Glob::L_PR_ChooseSample()),
                                                              QString(), Glob::L_PR_SoundFiles());
            // An empty path means the picker was cancelled, and nothing changes.
            if (!path.isEmpty())
                chooseSample(level, path);
        });
        connect(reset, &QPushButton::clicked, this, [this, level] { clearSample(level); });
    }
    root->addLayout(grid);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("OwnSoundsStatus"));
    status_->setWordWrap(true);
    status_->setAccessibleName(Glob::L_OS_Status());
    root->addWidget(status_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("OwnSoundsButtons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    root->addWidget(buttons);
    // Fills the labels from samples_ as it starts out, before any setSamples call.
    showSamples();
}

void OwnSoundsDialog::setSamples(const metronome::OwnSamples &samples)
{
    samples_ = samples;
    showSamples();
}

bool OwnSoundsDialog::chooseSample(int level, const QString &file)
{
    // An out-of-range level is refused before anything is read or shown.
    if (level < 0 || level >= metronome::kSampleLevels)
        return false;
    const QString name = QFileInfo(file).fileName();
    const metronome::KeptSample kept = metronome::keepOwnSample(level, file);
    // An empty kept path is the refusal: samples_ keeps the previous file, the rows stay as they
    // were and no signal goes out.
    if (kept.path.isEmpty()) {
        status_->setText(Glob::L_PR_SampleRefused().arg(name, kept.error));
        return false;
    }
    // Stores the path that keepOwnSample returned, not the file that was passed in.
    samples_[size_t(level)] = kept.path;
    status_->setText(
        Glob::L_PR_SampleChosen().arg(name, Glob::L_PR_SampleLevels().split(QLatin1Char('\n')).value(level)));
    showSamples();
    Q_EMIT samplesChanged(samples_);
    return true;
}

void OwnSoundsDialog::clearSample(int level)
{
    // Returns without clearing the status or emitting when the level is out of range or already
    // uses the default sound, so a repeated clear sends nothing.
    if (level < 0 || level >= metronome::kSampleLevels || samples_[size_t(level)].isEmpty())
        return;
    samples_[size_t(level)].clear();
    status_->clear();
    showSamples();
    Q_EMIT samplesChanged(samples_);
}

QString OwnSoundsDialog::status() const { return status_->text(); }

void OwnSoundsDialog::showSamples()
{
    for (size_t i = 0; i < samples_.size(); ++i) {
        // An empty entry reads as the default-sound text, and its Default button is disabled
        // because there is nothing to clear.
        const QString text = samples_[i].isEmpty() ? Glob::L_PR_SampleDefault() : QFileInfo(samples_[i]).fileName();
        files_[i]->setText(text);
        files_[i]->setAccessibleName(text);
        defaults_[i]->setEnabled(!samples_[i].isEmpty());
    }
}
