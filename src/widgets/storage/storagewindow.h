#pragma once
// The storage details window: what the recording planned on the direct-to-disk page means for
// real files and disks. Sizes in decimal and binary units, the data rate, channel-layout presets
// (which set the page's track count through tracksChosen), the file layout, a table of audio
// file formats and one of file systems, and the recording time left in a folder of a real disk.
//
// The window knows nothing of the page: whoever opens it feeds it the page's recording
// (setRecording) and connects tracksChosen to the page's track field.
#include "logic/storage/storagelimits.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

class StorageWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StorageWindow(QWidget *parent = nullptr);

    // The recording to describe; nullopt when the page holds none (no tracks, say).
    void setRecording(const std::optional<storage::Recording> &recording);
    std::optional<storage::Recording> recording() const { return recording_; }
    // The folder whose free space is measured (as if typed); refreshes at once.
    void setFolder(const QString &path);
    // Reads the folder's free space again (the timer does this every few seconds).
    void refreshFreeSpace();

    static constexpr int kRefreshMs = 3000;

    QLabel *Quality = nullptr;
    QLabel *Tracks = nullptr;
    QLabel *Duration = nullptr;
    QLabel *Size = nullptr;
    QLabel *Rate = nullptr;
    QComboBox *ChannelLayout = nullptr;
    QComboBox *FileLayout = nullptr;
    QComboBox *FsFormat = nullptr;
    QTableWidget *Formats = nullptr;
    QTableWidget *FileSystems = nullptr;
    QLineEdit *Folder = nullptr;
    QPushButton *ChooseFolder = nullptr;
    QLabel *FreeSpace = nullptr;
    QTimer *FreeTimer = nullptr;

Q_SIGNALS:
    // The user chose a channel layout: the page's number of tracks should become this.
    void tracksChosen(qint64 tracks);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build();
    void refresh();
    void fillFormats(const storage::Figures &figures);
    void fillFileSystems(const storage::Figures &figures);
    void chooseFolder();

    std::optional<storage::Recording> recording_;
    storage::Units units_;
};
