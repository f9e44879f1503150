// The toolkit's own Japanese texts for its standard dialogs and buttons.
#pragma once

namespace pendrake::ui {

// Makes Japanese the default locale and loads Qt's Japanese translations (qtbase_ja from
// the toolkit's translation folder) into the application, so that the file dialog and
// the standard buttons speak Japanese. False when the translations are not installed;
// the dialogs then stay in English and nothing else changes.
bool installJapaneseTranslations();

}  // namespace pendrake::ui
