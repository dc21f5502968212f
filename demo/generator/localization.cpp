// The demo's localised texts: the window title and the lines the demo shows.
#include "DemoStep.h"

// Writes the base table of localised texts, replacing the whole file each time. It therefore has
// to run before the steps that add elements to the same file, and the name order sees to that:
// "localization" sorts ahead of "localization_more_games", as a name comes before its own
// extensions.
DEMO_STEP(localization) {
    // The closing root tag is also an anchor: later insertions search for its last occurrence, so
    // its spelling must stay as it is.
    return demo::WriteText(root / "Data" / "Scripts" / "System" / "Localization.xml",
                           R"(<?xml version="1.0" ?>
<Localization size="3">
	<Element>
		<Token>DemoTextTitle</Token>
		<Text>Words in the interface</Text>
	</Element>
	<Element>
		<Token>DemoParagraph</Token>
		<Text>Every word here is laid out by the text box: it wraps at spaces and shows a #FFFFD040*golden run* in its own colour.♥A forced break starts this line.</Text>
	</Element>
	<Element>
		<Token>DemoPlayerName</Token>
		<Text>Player</Text>
	</Element>
	<Element>
		<Token>GameTitle</Token>
		<Text>Corvane Demo</Text>
	</Element>
	<Element>
		<Token>DemoWelcome</Token>
		<Text>Welcome to the Corvane demo</Text>
	</Element>
	<Element>
		<Token>DemoExitQuestion</Token>
		<Text>Leave the demo?</Text>
	</Element>
	<Element>
		<Token>Stay</Token>
		<Text>Stay</Text>
	</Element>
	<Element>
		<Token>DemoMenuTitle</Token>
		<Text>#FFFFE070*Corvane Demo*</Text>
	</Element>
	<Element>
		<Token>DemoAboutText</Token>
		<Text>A small adventure made only of data: a garden to search, an attic of puzzles and ten rooms to open.</Text>
	</Element>
	<Element>
		<Token>PopupDemoCaption</Token>
		<Text>Point here</Text>
	</Element>
	<Element>
		<Token>DemoHint</Token>
		<Text>#FFFFE8A0*ПРИВЕТ! Everything you see is read from data.*</Text>
	</Element>
</Localization>
)");
}
