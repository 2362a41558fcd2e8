// The window "Values in every method" over any screen: every counting
// method of a word's language with the word's value, how many stored words
// of the language's data file share it and how common that is against the
// values around it (count / the mean count near it); the file is read once
// when the window opens and its values kept while it is open. Up and Down
// choose a method, H (or Enter) opens a histogram of the file's values in
// it with the word's value marked; Escape closes each window, and the
// screen under it comes back cell for cell.
#pragma once

#include <string>

#include "platform/Console.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika {

// The key that opens the window where a screen offers it.
int methodswindowkey();

// The word is counted in its language (a code outside 1..3 as Hebrew)
// against the live words of that language in its data file under settings.
void methodswindow(Console& console, const Settings& settings, const WordRecord& word);

}  // namespace numerika
