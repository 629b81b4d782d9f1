/*
 * Defines the category from info level up, so debug lines start off.
 */
#include "books/Log.h"

Q_LOGGING_CATEGORY(orlBooksLog, "orl.books", QtInfoMsg)
