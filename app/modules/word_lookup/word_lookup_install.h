#pragma once

// Puts the word views of this module where the modules below it reach them: tapped words open the
// look-up sheet, and the dictionary's heart asks for a favourites category in the category
// selector. Called once the service container is filled; calling it again changes nothing.
void installWordLookup();
