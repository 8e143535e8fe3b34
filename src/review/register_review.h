#pragma once

namespace review {

// Registers the day book review screens: DAY_BOOK_VERIFICATION, RPT_DAY_BOOK_INSTANT,
// DAY_BOOK_VERIFICATION_LATER, DAY_BOOK_VERIFICATION_AMPM and DELETE_DAY_BOOK.
void registerReviewScreens();

} // namespace review
