#pragma once
// The day book entry screens of a centre whose milk is measured by instruments:
// MILK_ENTRY_EKOMILK ("DAY BOOK ENTRY (EKO Milk Analyzer)") and MILK_ENTRY_EKOMILK_YLM2
// ("DAY BOOK ENTRY (EKO Milk Analyzer New)"). Each is the manual entry screen with the
// litres from the weighing scale and FAT, SNF and added water from one of two Ekomilk
// analyzers; the milk is priced as soon as the SNF arrives. They differ only in how the
// scale is read: at the focus of the litres box, or by a timer started there.

#include "daybook/entry_screen.h"
#include "devices/ekomilk_analyzer.h"
#include "devices/receive_buffer.h"
#include "devices/scale_models.h"

class QTimer;

namespace daybook {

// MILK_ENTRY_EKOMILK: the scale port is open from the screen's opening, and every focus
// of the litres box cuts the reading from what the scale has sent since the last Save.
class EkomilkEntryScreen : public EntryScreen {
    Q_OBJECT
public:
    explicit EkomilkEntryScreen(QWidget *parent = nullptr);

    // The screen's opening steps: the analyzer options and check boxes, the frame
    // states, then the base screen's (ports, date, session, lists).
    virtual void start();

protected:
    EkomilkEntryScreen(const EntryVariant &variant, QWidget *parent);
    void openPorts() override;
    std::optional<QString> measuredWater() const override;
    void receiptShown() override;
    QList<QLineEdit *> clearedAfterSave() const override;
    void afterSave() override;

    // The litres box taking the focus.
    virtual void litresEntered();
    // This screen's column of the scale model table.
    virtual devices::ScaleScreen scaleScreen() const { return devices::ScaleScreen::Ekomilk; }
    // Whether the scale port opens with the screen (when a "WEIGHING" port is set).
    virtual bool opensScaleAtLoad() const { return true; }

    // Writes a reading: the slice, then each litres text (each runs the litres change
    // handling), then the scale litres kept for Save.
    void applyScaleReading(const devices::ScaleReading &reading);
    // Empties the scale buffer and opens the scale port afresh; a port that will not open
    // stays closed.
    void rearmScale();

    devices::SerialControl MSCOMMFAT2;

private:
    void wireInstruments();
    void fatEntered();
    void fatLeft();
    void analyzerReceived(devices::SerialControl &port, const QString &characters);
    void readAnalyzerRecord(devices::SerialControl &port);
    void scaleReceived(const QString &characters);
    void snfChanged();

    devices::RecordFrame fatFrameState_ = devices::ekoFrame();
    devices::RecordFrame weighingFrameState_ = devices::tulamanFrame();
    QString fatSlice_;
};

// MILK_ENTRY_EKOMILK_YLM2: every focus of the litres box opens the scale afresh (unless
// its port is 100, no scale) and starts Timer1, whose first tick, two seconds later,
// takes the reading.
class EkomilkNewEntryScreen : public EkomilkEntryScreen {
    Q_OBJECT
public:
    explicit EkomilkNewEntryScreen(QWidget *parent = nullptr);
    void start() override;

protected:
    void litresEntered() override;
    devices::ScaleScreen scaleScreen() const override { return devices::ScaleScreen::EkomilkNew; }
    bool opensScaleAtLoad() const override { return false; }

private:
    void tick();

    QTimer *Timer1 = nullptr;
};

// Registers MILK_ENTRY_EKOMILK and MILK_ENTRY_EKOMILK_YLM2.
void registerEkomilkScreens();

} // namespace daybook
