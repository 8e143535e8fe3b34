#pragma once
// The weight of a receipt in kilograms, and the kilograms of fat and SNF in it, stored
// with the receipt (KgsFromLtrs).

namespace daybook {

struct KgsResult {
    double kgs = 0;   // whole kilograms
    double kgFat = 0; // two decimals
    double kgSnf = 0; // two decimals
};

// Litres weigh (1 + CLR / 1000) kilograms each, the CLR coming back from SNF and FAT;
// the weight is taken to whole kilograms from its first decimal.
KgsResult kgsFromLtrs(double ltrs, double fat, double snf);

} // namespace daybook
