#pragma once
// The frames of the display board that shows each receipt to the producer while it is
// typed: "(" + a letter + a fixed-width field + ")", ASCII, written with no separator or
// line end. Each builder takes its value as typed in its box.
//
// A value that does not fit its frame's width builds nothing; the board is then sent that
// frame's blank, so it never shows a value of the previous receipt.

#include <QString>
#include <QStringList>
#include <optional>

namespace daybook {

const QString kNewReceiptFrame = QStringLiteral("(H)");
const QString kBlankProducerFrame = QStringLiteral("(A0000)");
const QString kBlankLitresFrame = QStringLiteral("(S00000.00)");
const QString kBlankQualityFrame = QStringLiteral("(F00.000.000.0)");
const QString kBlankRateFrame = QStringLiteral("(J0000)");
const QString kBlankAmountFrame = QStringLiteral("(G00000.00)");
// What the rate frame starts from after a FAT change: five zeros, the width of a rate
// below 10.
const QString kResetRateFrame = QStringLiteral("(J00000)");

// "(A" + the producer number in 4 digits + ")"; nothing for 5 or more digits.
std::optional<QString> producerFrame(const QString &producerNo);
// "(DB)" for "BUFFALO", "(DC)" for anything else.
QString milkTypeFrame(const QString &milkType);
// "(S" + 5 digits + "." + 2 digits + ")"; nothing without a whole part or with 6 digits.
std::optional<QString> litresFrame(const QString &ltrs);
// "(F" + FAT + SNF + "00.0)", each as 2 digits, "." and one decimal; the added-water place
// stays "00.0", since the screen does not measure it. Nothing when a whole part has no
// digit or more than 2, or the FAT has more than one decimal.
std::optional<QString> qualityFrame(const QString &fat, const QString &snf);
// The same with the added water that the instrument screens measure in the third place,
// written like the SNF ("01.20" -> "01.2"). Nothing when its whole part has no digit or
// more than 2, as for FAT and SNF.
std::optional<QString> qualityFrame(const QString &fat, const QString &snf, const QString &water);
// "(J" + the rate without its point + ")": four digits from 10.00 to 99.99 and from
// 100.0 to 999.9, five ("(J00" + digit + 2 decimals) below 10. Nothing without a whole
// part or with 4 whole digits or more.
std::optional<QString> rateFrame(const QString &rate);
// "(G" + 5 digits + "." + 2 digits + ")", as the litres frame.
std::optional<QString> amountFrame(const QString &amount);

// The same, each falling back to its blank frame.
QString producerFrameOrBlank(const QString &producerNo);
QString litresFrameOrBlank(const QString &ltrs);
QString qualityFrameOrBlank(const QString &fat, const QString &snf);
QString qualityFrameOrBlank(const QString &fat, const QString &snf, const QString &water);
QString rateFrameOrBlank(const QString &rate);
QString amountFrameOrBlank(const QString &amount);

// The writes, in order, when a producer code is accepted: "(H)", producer, milk type.
QStringList producerAcceptedFrames(const QString &producerNo, const QString &milkType);

// The writes, in order, after a FAT change has priced the milk: quality, rate, amount.
// A rate that does not fit shows the rate frame's starting "(J00000)".
QStringList fatChangeFrames(const QString &fat, const QString &snf, const QString &rate, const QString &amount);

// The writes, in order, when the FAT box is emptied.
QStringList fatEmptiedFrames();

// The boxes of a receipt as they stand at Save.
struct ReceiptFrameFields {
    QString producerNo, milkType, ltrs, fat, snf, rate, amount;
    // The added water measured with the FAT and SNF, on the instrument screens; without
    // it the quality frame shows "00.0" there.
    std::optional<QString> water;
};
// The whole receipt in one write: producer, milk type, quality, litres, rate, amount.
QString receiptFrame(const ReceiptFrameFields &fields);

} // namespace daybook
