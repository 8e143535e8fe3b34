#pragma once

namespace review {

// Registers the day book review screens: DAY_BOOK_VERIFICATION and RPT_DAY_BOOK_INSTANT.
void registerReviewScreens();

} // namespace review
