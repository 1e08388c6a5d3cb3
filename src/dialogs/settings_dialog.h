// The price checker settings dialog: shows and writes the network settings of
// one price checker, or writes common settings to every listed one, and offers a module
// with invalid settings the return to factory settings.
#pragma once

#include "comm/checker_frames.h"
#include "comm/write_sequence.h"
#include "common/message_boxes.h"
#include "mainwindow/device_list_window.h"
#include "netinfo/detect_local_addresses.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace comm {
class Exchange;
class ModuleCommands;
}  // namespace comm
namespace controls {
class IpAddressEdit;
}

namespace plan {
class ChangeRecord;
enum class LineResult;
}  // namespace plan

namespace dialogs {

class PasswordPrompt;
class RadioGroup;

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Created once at start-up and reused for every opening. Advances its progress bar on
    // every try of the commands that `commands` sends with progress. What the user is told is
    // shown in `boxes`; "&Analyze" asks `thisComputer` for this computer's address; the password
    // of a module that has one is asked by `passwords`.
    SettingsDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands, common::MessageBoxes &boxes,
                   const netinfo::LocalAddressDetector &thisComputer, PasswordPrompt &passwords);
    ~SettingsDialog() override;

    // Range and step of the progress bar writeProgress.
    static constexpr int ProgressMaximum = 100;
    static constexpr int ProgressStep = 10;
    // Why a price checker whose address another listed one holds is neither written nor
    // returned to its factory settings: every command sent there may reach the other one.
    static QString sharedAddressText() {
        return tr("Another price checker has the same IP - give one of them a new address with Change IP first");
    }

    // Double-click on the main list: opens the dialog modally for the focused row's price
    // checker and reads its subnet mask while it is shown (busy() meanwhile). A module with
    // invalid settings is offered the factory return instead, one that did not answer the
    // detail queries the "&Change IP" dialog. A price checker whose address another row holds
    // gets sharedAddressText(), and nothing is sent.
    // A module whose password is needed is asked for it first (openWithPassword).
    void openFromList();
    // "&Set" of the main window: the caption with eleven leading blanks, then as a double-click.
    void openFromSetButton();
    // "S&et all" of the main window: opens the dialog for the selected price checkers when two
    // or more are selected (its caption says how many), else for every listed one, unless two
    // of them share an address. Those that did not answer the detail queries are left out and
    // named in the dialog; the others are written.
    void openForAll();
    // "&Set": checks the addresses and writes them, then refreshes the main list.
    void writeSettings();
    // "&Cancel": closes the dialog.
    void cancel();
    // "Analyze network settings of this computer": fills the address fields from this
    // computer's address and mask on the interface the price checkers were found on.
    void analyzeThisComputer();

signals:
    // What should happen next for the price checker of table row `row`: "&Change IP" for one
    // that did not answer, "&Set" once its factory settings are back.
    void changeIpNeeded(int row);
    void setNeeded(int row);

public:
    // True while the dialog or a write from it talks to the price checkers: "&Set" and
    // closing the dialog are refused, as are the main window's commands.
    bool busy() const { return talking_; }
    // The mode written: the chosen item of modeGroup, none when none is chosen.
    std::optional<common::DisplayMode> modeValue() const;
    // Length of the pause between a successful write and the refresh (tests may shorten it).
    void setPauseAfterWriteMs(int ms) { pauseAfterWriteMs_ = ms; }

    QLabel *macLabel;
    QLineEdit *macEdit;
    QLabel *ipLabel;
    QLineEdit *ipEdit;
    QLabel *routerLabel;
    controls::IpAddressEdit *routerEdit;
    QCheckBox *writeRouterCheck;
    QLabel *serverLabel;
    controls::IpAddressEdit *serverEdit;
    QCheckBox *writeServerCheck;
    QLabel *maskLabel;
    controls::IpAddressEdit *maskEdit;
    QCheckBox *writeMaskCheck;
    QPushButton *analyzeButton;
    QLabel *modeLabel;
    RadioGroup *modeGroup;
    QProgressBar *writeProgress;
    QPushButton *cancelButton;
    QPushButton *setButton;
    QLabel *leftOutNote;  // "S&et all": the price checkers left out, at the top of the dialog
    // One price checker only: its device name, in a row of its own under the buttons.
    QLabel *nameLabel;
    QLineEdit *nameEdit;

    // Where every write and factory return is kept; none by default.
    void setChangeRecord(plan::ChangeRecord *record) { record_ = record; }

public slots:
    // Ends the modal display; every way of closing ends here.
    void done(int result) override;
    // The title-bar close button; refused while busy.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void setCaptions();
    // Opened for all price checkers ("S&et all", with its three "Change" boxes) or for one.
    bool forAllCheckers() const;
    bool forAll_ = false;
    QList<int> allRows_;   // "S&et all": the device table rows it writes, in table order
    int leftOutRows_ = 0;  // "S&et all": chosen but left out, not answering
    QString readMask_;     // for one price checker: its mask as read at the opening
    QString shownName_;    // for one price checker: its name as shown at the opening
    // The name to write: none while the field holds the name shown (a cleared field is a change).
    std::optional<QString> changedName() const;
    // The name's row, and the height that holds it; hidden for all price checkers.
    void showNameRow(bool shown);
    plan::ChangeRecord *record_ = nullptr;
    void writeOneChecker();
    void writeAllCheckers();
    // Return to factory settings of the module of `row`, then the main window's "&Set".
    void offerFactoryReturn(int row);
    // The module of `row` refuses the empty log-in: its password is asked for until it opens the
    // module, then the list is refreshed (the refresh logs in with it) and "&Set" opens the
    // dialog for it. Cancel sends nothing.
    void openWithPassword(int row);
    // "S&et all" over modules whose password is needed: one password is asked for (none:
    // nothing is written) and tried on each; those it opens are written, the others skipped
    // and named at the end.
    std::optional<QByteArray> passwordForAll();
    // What the status line says after a write.
    static QString writtenText(const QString &ip, bool withMode);
    static QString allWrittenText(int written, int count, int notAnswering, int failed, int locked);
    // Keeps a write tried on `device` in the record: `written` as sent, `oldMask` as read (empty
    // when not read).
    void recordWrite(const QString &command, const comm::DeviceRow &device, const QString &oldMask,
                     const comm::WriteParameters &written, plan::LineResult result, const QString &message);
    // The steps after a write: the dialog closes and the main list is refreshed.
    void closeAndRefresh(int result);
    void stepProgress();

    // Held while the dialog talks to the price checkers outside a refresh: the main window
    // refuses its commands, and the dialog its own.
    class Conversation {
    public:
        explicit Conversation(SettingsDialog &dialog) : window_(dialog.main_.busy()), dialog_(dialog.talking_) {}

    private:
        mainwindow::ScopedHold window_;
        mainwindow::ScopedHold dialog_;
    };

    mainwindow::DeviceListWindow &main_;
    comm::ModuleCommands &commands_;
    comm::CheckerFrames frames_;
    common::MessageBoxes &boxes_;
    const netinfo::LocalAddressDetector &thisComputer_;
    PasswordPrompt &passwords_;
    int pauseAfterWriteMs_ = 2000;
    bool talking_ = false;
};

}  // namespace dialogs
