#include "Engine/Paint/WidgetCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string_view>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StartupConsoleCommand.h"
#include "Engine/Paint/PaintLog.h"
#include "Engine/Paint/WidgetPainter.h"
#include "Engine/Text/Internationalization.h"
#include "Engine/Text/StringTable.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetPath.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// Contrast below this ratio is hard to read on a phone.
	constexpr double MinContrast = 3.0;
	// An overlap smaller than this share of a text's glyphs (or than a few pixels) is a touch: a
	// text or a widget painted over one hides a letter or a digit long before it hides a quarter
	// of the glyphs (a count's last digit is a tenth of "1,250").
	constexpr double OverlapShare = 0.1;
	constexpr double OverlapPixels = 16.0;
	// A pressable this share of the viewport is a backdrop (a tap beside the window closes it): it
	// is reachable where its window leaves it free, looked for on a grid of this many points a side.
	constexpr double BackdropShare = 0.9;
	constexpr int32 BackdropGrid = 12;

	// The smallest target a finger hits surely, on the 1080 pixels of the screen's width.
	constexpr double MinPress = 44.0;
	constexpr double DesignWidth = 1080.0;
	// A widget drawn above another at less than this opacity shows nothing of itself.
	constexpr float SeenAlpha = 0.05f;

	const char* const Kinds[] = {"clipped", "wrapped", "text-over-text", "covered", "picture-over-text", "contrast", "no-area",
		"unreachable", "outside", "backdrop", "missing-picture", "missing-string", "missing-glyph", "load-failed", "waiver", "over-tree",
		"see-through", "off-centre", "flush", "outside-window", "misplaced", "cut", "small", "blank-close", "empty-value", "bare-count",
		"uncaptioned", "empty-popup", "identifier", "count-noun", "flat-picture", "untranslated", "english"};

	bool IsKnownKind(const FString& Kind)
	{
		for (const char* Known : Kinds)
		{
			if (Kind.Equals(Known, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}

	// The log's failed loads, each with the newest viewport entry at the time (0: none yet).
	class FLoadFailures final : public FOutputDevice
	{
	public:
		struct FFailure
		{
			uint64 Newest = 0;
			FString Line;
		};

		static FLoadFailures& Get()
		{
			static FLoadFailures Failures;
			return Failures;
		}
		~FLoadFailures() override { FOutputDeviceRedirector::Get().RemoveOutputDevice(this); }

		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName&) override
		{
			if (Verbosity > ELogVerbosity::Warning || !Message || std::strncmp(Message, "Failed to load", 14) != 0)
			{
				return;
			}
			uint64 Newest = 0;
			for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntriesView())
			{
				Newest = std::max(Newest, Entry.Sequence);
			}
			std::lock_guard<std::mutex> Lock(Mutex);
			if (Failures.Num() >= MaxKept)
			{
				Failures.RemoveAt(0);
			}
			Failures.Add(FFailure{Newest, FString(Message)});
		}

		TArray<FFailure> Snapshot()
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return Failures;
		}

	private:
		FLoadFailures() { FOutputDeviceRedirector::Get().AddOutputDevice(this); }
		static constexpr int32 MaxKept = 4096;
		std::mutex Mutex;
		TArray<FFailure> Failures;
	};

	// WCAG's relative luminance of a linear colour, and of an sRGB pixel.
	double Luminance(double R, double G, double B) { return 0.2126 * R + 0.7152 * G + 0.0722 * B; }
	double ToLinear(double C) { return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4); }

	struct FPixel
	{
		double R = 0.0;
		double G = 0.0;
		double B = 0.0;
	};
	FPixel Unpack(uint32 Argb)
	{
		const double A = double((Argb >> 24) & 0xFF) / 255.0;
		auto Channel = [&](int32 Shift) { return A > 0.0 ? std::min(1.0, double((Argb >> Shift) & 0xFF) / 255.0 / A) : 0.0; };
		return FPixel{Channel(16), Channel(8), Channel(0)};
	}


	bool IsUpper(char C) { return C >= 'A' && C <= 'Z'; }
	bool IsLower(char C) { return C >= 'a' && C <= 'z'; }
	bool IsDigit(char C) { return C >= '0' && C <= '9'; }
	bool IsLetter(char C) { return IsUpper(C) || IsLower(C); }

	// A word shaped like a name in the code: humps of capitals with no space ("ForestWolf",
	// "bestPhase"), or words joined by underscores ("EVENT_PAY_2"). Empty when the text has none.
	FString IdentifierIn(const FString& Text)
	{
		const std::string& S = Text.GetStd();
		// Words joined by underscores, anywhere in the text.
		size_t At = 0;
		while (At < S.size())
		{
			size_t End = At;
			while (End < S.size() && (IsLetter(S[End]) || IsDigit(S[End]) || S[End] == '_'))
			{
				++End;
			}
			if (End == At)
			{
				++At;
				continue;
			}
			const std::string Token = S.substr(At, End - At);
			int32 Worded = 0;
			size_t Part = 0;
			while (Part <= Token.size())
			{
				const size_t Bar = std::min(Token.find('_', Part), Token.size());
				Worded += std::any_of(Token.begin() + Part, Token.begin() + Bar, IsLetter) ? 1 : 0;
				Part = Bar + 1;
			}
			if (Token.find('_') != std::string::npos && Worded >= 2)
			{
				return FString(Token);
			}
			At = End;
		}
		// Humps: the whole text one run of letters with no space.
		const FString Trimmed = Text.TrimStartAndEnd();
		const std::string& T = Trimmed.GetStd();
		size_t Index = 0;
		while (Index < T.size() && IsLower(T[Index]))
		{
			++Index;
		}
		const size_t Lead = Index;
		int32 Humps = 0;
		while (Index < T.size() && IsUpper(T[Index]))
		{
			size_t Next = Index + 1;
			while (Next < T.size() && IsLower(T[Next]))
			{
				++Next;
			}
			if (Next - Index < 2)
			{
				return FString();
			}
			++Humps;
			Index = Next;
		}
		while (Index < T.size() && IsDigit(T[Index]))
		{
			++Index;
		}
		if (Index == T.size() && (Humps >= 2 || (Lead >= 2 && Humps >= 1)))
		{
			return Trimmed;
		}
		return FString();
	}


	// A number as a count or an amount shows it: digits with separators, a sign, a percent or a
	// unit of the game's short amounts ("50.020b").
	bool IsNumber(const FString& Text)
	{
		const std::string T = Text.TrimStartAndEnd().GetStd();
		if (T.empty() || !std::any_of(T.begin(), T.end(), IsDigit))
		{
			return false;
		}
		for (size_t Index = 0; Index < T.size(); ++Index)
		{
			const char C = T[Index];
			const bool bUnit = IsLower(C) && Index + 1 == T.size() && Index > 0 && IsDigit(T[Index - 1]);
			if (!IsDigit(C) && C != ',' && C != '.' && C != '+' && C != '-' && C != '%' && C != ' ' && !bUnit)
			{
				return false;
			}
		}
		return true;
	}

	// A count whose noun does not agree with it: "1 lines", "3 ticket". Empty when none.
	FString DisagreeingCount(const FString& Text)
	{
		TArray<FString> Tokens;
		Text.Replace(TEXT("\n"), TEXT(" ")).ParseIntoArrayWS(Tokens);
		// Nouns the game counts, in the singular.
		static const char* const Counted[] = {"line", "item", "day", "hour", "minute", "second", "kill", "time", "stage", "ticket", "win",
			"mail", "reward", "floor", "wave", "attempt", "piece", "player", "monster", "entry", "try"};
		for (int32 Index = 0; Index + 1 < Tokens.Num(); ++Index)
		{
			const std::string& Number = Tokens[Index].GetStd();
			if (Number.empty() || !std::all_of(Number.begin(), Number.end(), [](char C) { return IsDigit(C) || C == ','; }) || !IsDigit(Number.back()))
			{
				continue;
			}
			std::string Word = Tokens[Index + 1].GetStd();
			while (!Word.empty() && !IsLetter(Word.back()))
			{
				Word.pop_back();
			}
			if (Word.size() < 3 || !std::all_of(Word.begin(), Word.end(), IsLetter))
			{
				continue;
			}
			std::string Lower = Word;
			std::transform(Lower.begin(), Lower.end(), Lower.begin(), [](char C) { return AwString::ToLowerAscii(C); });
			auto EndsIn = [&](const char* Tail) {
				const size_t Length = std::strlen(Tail);
				return Lower.size() >= Length && Lower.compare(Lower.size() - Length, Length, Tail) == 0;
			};
			const bool bPlural = EndsIn("s") && !EndsIn("ss") && !EndsIn("us") && !EndsIn("is") && !EndsIn("ous") && !EndsIn("ys");
			if (Number == "1" && bPlural && Lower != "its" && Lower != "was" && Lower != "has" && Lower != "this")
			{
				return FString(Number + " " + Word);
			}
			if (Number != "1" && Number != "0" && !bPlural)
			{
				for (const char* Noun : Counted)
				{
					if (Lower == Noun)
					{
						return FString(Number + " " + Word);
					}
				}
			}
		}
		return FString();
	}

	// The source strings of the loaded tables that a text under the current culture must not read
	// as: every entry's English words, unless the culture's own entry reads the same (or some entry
	// of the culture shows those words too). A string with arguments ("Lv.{0}") matches as its fixed
	// pieces in order.
	struct FUntranslated
	{
		// An English entry: its table and key, and what the culture's own entry reads (empty: none).
		struct FSource
		{
			FString Label;
			FString Translation;
			// Matched by a word of the entry, not by the entry's whole text.
			bool bWord = false;
		};
		FString Culture;
		TMap<FString, FSource> Exact;
		struct FPattern
		{
			TArray<std::string> Pieces;
			bool bOpensWithArgument = false;
			bool bEndsWithArgument = false;
			FSource Source;
		};
		TArray<FPattern> Patterns;
		// Texts the culture's own entries show too (a name that reads the same in both).
		TSet<FString> Shared;
		// The English words of the entries (lower case, three letters or more), each with an entry it
		// stands in; a word some entry of the culture shows too is not among them.
		TMap<FString, FSource> Words;

		// The English entry the text reads as (a null label: none).
		FSource Find(const FString& Text) const
		{
			if (Culture.IsEmpty() || Shared.Contains(Text))
			{
				return FSource();
			}
			if (const FSource* Source = Exact.Find(Text.TrimStartAndEnd()))
			{
				return *Source;
			}
			const std::string& S = Text.GetStd();
			for (const FPattern& Pattern : Patterns)
			{
				size_t At = 0;
				bool bMatch = true;
				for (int32 Index = 0; Index < Pattern.Pieces.Num() && bMatch; ++Index)
				{
					const std::string& Piece = Pattern.Pieces[Index];
					const size_t Found = S.find(Piece, At);
					const bool bFirst = Index == 0 && !Pattern.bOpensWithArgument;
					const bool bLast = Index == Pattern.Pieces.Num() - 1 && !Pattern.bEndsWithArgument;
					bMatch = Found != std::string::npos && (!bFirst || Found == 0);
					if (bMatch && bLast)
					{
						bMatch = S.size() >= Piece.size() && S.compare(S.size() - Piece.size(), Piece.size(), Piece) == 0 && S.size() - Piece.size() >= At;
					}
					At = Found + Piece.size();
				}
				if (bMatch)
				{
					return Pattern.Source;
				}
			}
			// A text written in English letters alone that no table holds (a literal, a content row's
			// English name) still reads as English when a word of it is an English entry's.
			if (std::any_of(S.begin(), S.end(), [](char C) { return (unsigned char)C >= 0x80; }))
			{
				return FSource();
			}
			for (const std::string& Word : WordsOf(S))
			{
				if (const FSource* Source = Words.Find(FString(Word)))
				{
					FSource Out = *Source;
					Out.Label += FString::Printf(TEXT(", its word \"%s\""), Word.c_str());
					Out.bWord = true;
					return Out;
				}
			}
			return FSource();
		}

		// The words of a text in lower case: runs of three or more English letters.
		static TArray<std::string> WordsOf(std::string_view S)
		{
			TArray<std::string> Out;
			size_t At = 0;
			while (At < S.size())
			{
				size_t End = At;
				while (End < S.size() && IsLetter(S[End]))
				{
					++End;
				}
				if (End - At >= 3)
				{
					std::string Word(S.substr(At, End - At));
					std::transform(Word.begin(), Word.end(), Word.begin(), [](char C) { return char(std::tolower((unsigned char)C)); });
					Out.Add(MoveTemp(Word));
				}
				At = End == At ? At + 1 : End;
			}
			return Out;
		}
	};

	int32 LettersIn(std::string_view S)
	{
		return int32(std::count_if(S.begin(), S.end(), IsLetter));
	}

	FUntranslated BuildUntranslated()
	{
		FUntranslated Out;
		const FString Culture = FInternationalization::Get().GetCurrentCultureName();
		if (Culture.IsEmpty() || Culture.StartsWith(TEXT("en")))
		{
			return Out;
		}
		TArray<FString> Cultures;
		for (const FString& Name : FInternationalization::GetPrioritizedCultureNames(Culture))
		{
			if (!Name.StartsWith(TEXT("en")))
			{
				Cultures.Add(Name);
			}
		}
		if (Cultures.IsEmpty())
		{
			return Out;
		}
		Out.Culture = Culture;
		FStringTableRegistry& Registry = FStringTableRegistry::Get();
		for (const FName& Id : Registry.GetRegisteredTableIds())
		{
			const FStringTableConstPtr Table = Registry.FindStringTable(Id);
			// A table no text of this culture has shown yet has not looked for its translations.
			if (!Table || !Table->HasTranslationsFor(Cultures[0]))
			{
				continue;
			}
			FString TableName = Id.ToString();
			int32 Dot = INDEX_NONE;
			if (TableName.FindLastChar('.', Dot))
			{
				TableName = TableName.Mid(Dot + 1);
			}
			Table->EnumerateSourceStrings([&](const FString& Key, const FString& Source) {
				// An entry the culture translates is still the English table's when a text reads as
				// its source: the code wrote the English words where the entry was due.
				FString Translation;
				for (const FString& Name : Cultures)
				{
					if (Table->FindTranslation(Name, Key, Translation))
					{
						Out.Shared.Add(Translation);
						break;
					}
				}
				if (LettersIn(Source.View()) < 2 || Source == Translation)
				{
					return true;
				}
				const FUntranslated::FSource Label{FString::Printf(TEXT("%s %s"), *TableName, *Key), Translation};
				for (const std::string& Word : FUntranslated::WordsOf(Source.GetStd()))
				{
					Out.Words.FindOrAdd(FString(Word), Label);
				}
				const std::string& S = Source.GetStd();
				if (S.find('{') == std::string::npos)
				{
					Out.Exact.Add(Source.TrimStartAndEnd(), Label);
					return true;
				}
				FUntranslated::FPattern Pattern;
				Pattern.Source = Label;
				size_t At = 0;
				int32 Letters = 0;
				while (At <= S.size())
				{
					const size_t Open = S.find('{', At);
					const size_t Close = Open == std::string::npos ? std::string::npos : S.find('}', Open);
					const std::string Piece = S.substr(At, (Close == std::string::npos ? S.size() : Open) - At);
					if (!Piece.empty())
					{
						Pattern.Pieces.Add(Piece);
						Letters += LettersIn(Piece);
					}
					if (Close == std::string::npos)
					{
						break;
					}
					Pattern.bOpensWithArgument |= Open == 0;
					Pattern.bEndsWithArgument = Close + 1 == S.size();
					At = Close + 1;
				}
				if (Letters >= 3 && !Pattern.Pieces.IsEmpty())
				{
					Out.Patterns.Add(MoveTemp(Pattern));
				}
				return true;
			});
		}
		for (const FString& Same : Out.Shared)
		{
			Out.Exact.Remove(Same.TrimStartAndEnd());
			for (const std::string& Word : FUntranslated::WordsOf(Same.GetStd()))
			{
				Out.Words.Remove(FString(Word));
			}
		}
		return Out;
	}

	class FChecker
	{
	public:
		FChecker(const FPaintLog& InLog, const TArray<uint32>& InPixels, const TArray<uint32>& InUnder, int32 InWidth, int32 InHeight,
			const UWidget* InScope)
			: Log(InLog), Pixels(InPixels), Under(InUnder), Width(InWidth), Height(InHeight), Scope(InScope)
		{
			Screen = FPaintRect{0.0, 0.0, double(Width), double(Height)};
			FindModalRoots();
			IndexTexts();
			FindWindows();
		}

		void Run(TArray<FWidgetCheck::FFinding>& Out)
		{
			Findings = &Out;
			CheckTexts();
			CheckPressables();
			CheckPlacement();
			CheckOverTrees();
			CheckSeeThrough();
			CheckPressTargets();
			CheckWords();
			CheckPictures();
			CheckCaptions();
			CheckWindows();
			CheckOffWindow();
			CheckValues();
			CheckCounts();
			CheckPopups();
			CheckWaivers();
		}

		// A screen in the viewport or the root widget of its tree.
		static bool IsScreenTop(const UWidget* Widget)
		{
			const UWidget* Parent = Widget->GetLogicalParent();
			return !Parent || !Parent->GetLogicalParent();
		}

		static bool IsWithin(const UWidget* Widget, const UWidget* Ancestor)
		{
			for (const UWidget* At = Widget; At; At = At->GetLogicalParent())
			{
				if (At == Ancestor)
				{
					return true;
				}
			}
			return false;
		}

		static FString PathOf(const UWidget* Widget)
		{
			FString Path = AwWidgetPath::PathOf(Widget);
			if (Path.IsEmpty())
			{
				TArray<FString> Names;
				for (const UWidget* At = Widget; At; At = At->GetLogicalParent())
				{
					Names.Insert(At->GetName(), 0);
				}
				Path = FString::Join(Names, TEXT("/"));
			}
			return Path;
		}

	private:
		// With no tree named, the trees under the topmost modal layer lie behind its backdrop: they are
		// judged in their own pictures, not through the veil.
		bool InScope(const UWidget* Widget) const
		{
			if (Scope)
			{
				return IsWithin(Widget, Scope);
			}
			const int32* Root = RootByWidget.Find(Widget);
			return !Root || *Root >= FirstJudgedRoot;
		}

	public:
		int32 GetFirstJudgedRoot() const { return Scope ? 0 : FirstJudgedRoot; }

	private:

		// bUnderModal: judged though it lies under a modal layer (what shows of it through the layer).
		// Cause: the widget of another tree that makes the finding (what covers a text), whose own
		// layout may waive what it does by design (a passing message line over what lies there).
		void Add(const char* Kind, const UWidget* Widget, const FString& What, bool bUnderModal = false, const UWidget* Cause = nullptr)
		{
			if ((bUnderModal ? Scope && !IsWithin(Widget, Scope) : !InScope(Widget)) || IsHiddenByALaterTree(Widget, bUnderModal))
			{
				return;
			}
			FWidgetCheck::FFinding& Finding = Findings->AddDefaulted_GetRef();
			Finding.Kind = Kind;
			Finding.Path = PathOf(Widget);
			Finding.What = What;
			const bool bCauseOfAnotherTree = Cause && RootOf(Cause) != RootOf(Widget);
			// English words in another culture's game are by design only on a whole screen written so
			// (a development view); a waiver on a widget of a player's screen hid them.
			const bool bWholeScreenOnly = std::string_view(Kind) == "untranslated";
			for (const UWidget* From : {Widget, bCauseOfAnotherTree ? Cause : nullptr})
			{
				for (const UWidget* At = From; At && Finding.Waived.IsEmpty(); At = At->GetLogicalParent())
				{
					if (bWholeScreenOnly && !IsScreenTop(At))
					{
						continue;
					}
					for (const FWidgetCheckWaiver& Waiver : At->CheckWaivers)
					{
						if (Waiver.Kind.Equals(Kind, ESearchCase::IgnoreCase) && !Waiver.Reason.TrimStartAndEnd().IsEmpty())
						{
							Finding.Waived = Waiver.Reason;
							break;
						}
					}
				}
			}
		}

		// A tree with a backdrop over the whole viewport is a modal layer: what it covers below it
		// is covered by design.
		void FindModalRoots()
		{
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				RootByWidget.Add(Log.Widgets[Index].Widget, Log.Widgets[Index].Root);
				IndexByWidget.Add(Log.Widgets[Index].Widget, Index);
			}
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				// (A backdrop is an image, a panel, or a button that closes the popup on a press beside its window.)
				if ((Entry.Widget->IsA<UImage>() || Entry.Widget->IsA<UBorder>() || (Entry.Widget->IsA<UButton>() && Entry.Alpha >= 0.2f))
					&& Entry.Box.Intersect(Screen).Area() >= 0.9 * Screen.Area())
				{
					ModalRoots.AddUnique(Entry.Root);
					FirstJudgedRoot = std::max(FirstJudgedRoot, Entry.Root);
					if (Entry.bOpaque)
					{
						OpaqueRoots.AddUnique(Entry.Root);
					}
				}
			}
		}

		// What of a box shows: inside its clip and the picture.
		FPaintRect Shown(const FPaintRect& Box, const FPaintLog::FWidgetEntry& Entry) const
		{
			return Box.Intersect(Entry.Clip).Intersect(Screen);
		}

		bool Overlaps(const FPaintRect& A, const FPaintRect& B) const
		{
			const double Area = A.Intersect(B).Area();
			return Area >= OverlapPixels && Area >= OverlapShare * std::min(A.Area(), B.Area());
		}

		// An opaque widget painted after the text (between the indices) covering more than a touch of Region.
		int32 CoverBetween(int32 From, int32 To, int32 TextRoot, const FPaintRect& Region, bool bAnyTree) const
		{
			for (int32 Index = From + 1; Index < To; ++Index)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
				if (!Entry.bOpaque)
				{
					continue;
				}
				if (!bAnyTree && Entry.Root != TextRoot && ModalRoots.Contains(Entry.Root))
				{
					continue;
				}
				const FPaintRect Covered = Shown(Entry.Box, Entry).Intersect(Region);
				if (Covered.Area() >= OverlapPixels && Covered.Area() >= OverlapShare * Region.Area())
				{
					return Index;
				}
			}
			return INDEX_NONE;
		}

		static bool IsLargerThanItsSlot(const FPaintLog::FWidgetEntry& Entry)
		{
			if (!Entry.Widget->IsA<UImage>())
			{
				return false;
			}
			const UWidget* Parent = Entry.Widget->GetParent();
			if (!Parent)
			{
				return false;
			}
			const FGeometry& G = Parent->GetCachedGeometry();
			const FPaintRect Slot{G.AbsolutePosition.X, G.AbsolutePosition.Y, G.AbsolutePosition.X + G.GetAbsoluteSize().X,
				G.AbsolutePosition.Y + G.GetAbsoluteSize().Y};
			return !Slot.IsEmpty() && !Entry.Box.IsInside(Slot);
		}

		void CheckTexts()
		{
			static const FString MissingEntry(TEXT("<MISSING STRING TABLE ENTRY>"));
			for (int32 TextIndex = 0; TextIndex < Log.Texts.Num(); ++TextIndex)
			{
				const FPaintLog::FTextEntry& Text = Log.Texts[TextIndex];
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Text.Entry];
				const UWidget* Widget = Entry.Widget;
				const FString Quoted = FString::Printf(TEXT("\"%s\""), *Text.Text.Replace(TEXT("\n"), TEXT("\\n")).Left(60));
				if (Text.Text.Contains(MissingEntry))
				{
					Add("missing-string", Widget, Quoted);
				}
				if (Text.MissingGlyphs > 0)
				{
					Add("missing-glyph", Widget, FString::Printf(TEXT("%s: %d characters drawn as boxes"), *Quoted, Text.MissingGlyphs));
				}
				const FPaintRect Ink = Shown(Text.Ink, Entry);
				if (Ink.IsEmpty() || Text.Opacity < 0.05f || Text.Color.A < 0.05f)
				{
					continue;
				}
				// Fit: the lines in the box.
				const double LineHeight = Text.Lines > 0 ? Text.Logical.Height() / Text.Lines : 0.0;
				const double Slack = std::max(1.0, 0.1 * LineHeight);
				if (Text.Lines > 1 && Text.Logical.Height() > Entry.Box.Height() + 1.0 && Entry.Box.Height() < 2.0 * LineHeight
					&& !Text.Text.Contains(TEXT("\n")))
				{
					Add("wrapped", Widget, FString::Printf(TEXT("%s: %d lines in a box of one (%.0f x %.0f)"), *Quoted, Text.Lines,
						Entry.Box.Width(), Entry.Box.Height()));
				}
				// Across, the glyphs must stay in the box; down, a mark above or below a line (Thai's) may
				// pass it while the lines fit.
				// (A glyph's bearing may pass its box by a tenth of a line.)
				else if (Text.Ink.X0 < Entry.Box.X0 - Slack || Text.Ink.X1 > Entry.Box.X1 + Slack
					|| (!Text.Ink.IsInside(Entry.Box, Slack) && !Text.Logical.IsInside(Entry.Box, 1.0)))
				{
					Add("clipped", Widget, FString::Printf(TEXT("%s: drawn %.0f x %.0f, box %.0f x %.0f"), *Quoted,
						Text.Ink.X1 - std::min(Text.Ink.X0, Entry.Box.X0), Text.Ink.Y1 - std::min(Text.Ink.Y0, Entry.Box.Y0),
						Entry.Box.Width(), Entry.Box.Height()));
				}
				// Covered by an opaque widget painted later.
				const int32 Cover = CoverBetween(Text.Entry, Log.Widgets.Num(), Entry.Root, Ink, false);
				if (Cover != INDEX_NONE)
				{
					const FPaintLog::FWidgetEntry& By = Log.Widgets[Cover];
					Add(IsLargerThanItsSlot(By) ? "picture-over-text" : "covered", Widget,
						FString::Printf(TEXT("%s under %s"), *Quoted, *PathOf(By.Widget)), false, By.Widget);
					continue;
				}
				// Another text drawn over it, with nothing opaque between.
				for (int32 Later = TextIndex + 1; Later < Log.Texts.Num(); ++Later)
				{
					const FPaintLog::FTextEntry& Over = Log.Texts[Later];
					const FPaintLog::FWidgetEntry& OverEntry = Log.Widgets[Over.Entry];
					const FPaintRect OverInk = Shown(Over.Ink, OverEntry);
					if (Over.Entry == Text.Entry || OverInk.IsEmpty() || Over.Opacity < 0.05f || !Overlaps(Ink, OverInk))
					{
						continue;
					}
					if (CoverBetween(Text.Entry, Over.Entry, Entry.Root, Ink.Intersect(OverInk), true) != INDEX_NONE)
					{
						continue;
					}
					Add("text-over-text", OverEntry.Widget,
						FString::Printf(TEXT("\"%s\" over %s %s"), *Over.Text.Left(60), *PathOf(Widget), *Quoted));
				}
				CheckContrast(Text, Ink, Widget, Quoted);
			}
		}

		// Measured on the picture: the glyphs' strongest pixels (the quarter that differs the most
		// from the picture without texts) against the same pixels without the text. A text that
		// changes no pixel at all is the colour of what lies under it.
		void CheckContrast(const FPaintLog::FTextEntry& Text, const FPaintRect& Ink, const UWidget* Widget, const FString& Quoted)
		{
			(void)Text;
			const int32 X0 = std::max(0, int32(std::floor(Ink.X0)));
			const int32 Y0 = std::max(0, int32(std::floor(Ink.Y0)));
			const int32 X1 = std::min(Width, int32(std::ceil(Ink.X1)));
			const int32 Y1 = std::min(Height, int32(std::ceil(Ink.Y1)));
			if (X1 <= X0 || Y1 <= Y0)
			{
				return;
			}
			auto LuminanceOf = [](uint32 Argb) {
				const FPixel P = Unpack(Argb);
				return Luminance(ToLinear(P.R), ToLinear(P.G), ToLinear(P.B));
			};
			TArray<TPair<double, double>> Glyphs;
			for (int32 Y = Y0; Y < Y1; ++Y)
			{
				for (int32 X = X0; X < X1; ++X)
				{
					const int32 At = Y * Width + X;
					if (Pixels[At] != Under[At])
					{
						Glyphs.Add(TPair<double, double>(LuminanceOf(Pixels[At]), LuminanceOf(Under[At])));
					}
				}
			}
			double Ratio = 1.0;
			if (!Glyphs.IsEmpty())
			{
				std::sort(Glyphs.begin(), Glyphs.end(), [](const TPair<double, double>& A, const TPair<double, double>& B) {
					return std::abs(A.Key - A.Value) > std::abs(B.Key - B.Value);
				});
				const int32 Strongest = std::max(1, Glyphs.Num() / 4);
				double Drawn = 0.0;
				double Below = 0.0;
				for (int32 Index = 0; Index < Strongest; ++Index)
				{
					Drawn += Glyphs[Index].Key;
					Below += Glyphs[Index].Value;
				}
				Drawn /= Strongest;
				Below /= Strongest;
				Ratio = (std::max(Drawn, Below) + 0.05) / (std::min(Drawn, Below) + 0.05);
			}
			if (Ratio < MinContrast)
			{
				Add("contrast", Widget, FString::Printf(TEXT("%s: %.2f:1 against what lies under it"), *Quoted, Ratio));
			}
		}

		static bool IsPressable(const UWidget* Widget)
		{
			if (const UImage* Image = Cast<UImage>(Widget))
			{
				return Image->OnMouseButtonDownEvent.IsBound();
			}
			return Widget->IsA<UButton>() || Widget->IsA<UCheckBox>();
		}

		// Whether a press could reach it at all: enabled, in a tree that takes hits.
		static bool TakesPresses(const UWidget* Widget)
		{
			for (const UWidget* At = Widget; At; At = At->GetLogicalParent())
			{
				if (!At->GetIsEnabled() || At->GetVisibility() == ESlateVisibility::HitTestInvisible)
				{
					return false;
				}
			}
			return true;
		}

		void CheckPressables()
		{
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				if (!IsPressable(Entry.Widget) || !TakesPresses(Entry.Widget))
				{
					continue;
				}
				const FGeometry& G = Entry.Widget->GetCachedGeometry();
				if (G.GetLocalSize().X < 1.0 || G.GetLocalSize().Y < 1.0)
				{
					Add("no-area", Entry.Widget, FString::Printf(TEXT("%.0f x %.0f"), G.GetLocalSize().X, G.GetLocalSize().Y));
					continue;
				}
				const FPaintRect Visible = Shown(Entry.Box, Entry);
				if (Visible.IsEmpty())
				{
					continue;
				}
				const FVector2D Centre((Visible.X0 + Visible.X1) / 2, (Visible.Y0 + Visible.Y1) / 2);
				const TArray<UWidget*> Hit = Viewport.HitTest(Centre);
				if (Hit.IsEmpty() || Hit.Contains(const_cast<UWidget*>(Entry.Widget)) || IsReachableBackdrop(Entry.Widget, Visible))
				{
					continue;
				}
				const UWidget* By = Hit.Last();
				const int32 ByRoot = RootOf(By);
				if (ByRoot != Entry.Root && ModalRoots.Contains(ByRoot))
				{
					continue;
				}
				Add("unreachable", Entry.Widget, FString::Printf(TEXT("its centre (%.0f, %.0f) goes to %s"), Centre.X, Centre.Y, *PathOf(By)));
			}
		}

		bool IsReachableBackdrop(const UWidget* Widget, const FPaintRect& Visible) const
		{
			if (Visible.Area() < BackdropShare * Screen.Area())
			{
				return false;
			}
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			for (int32 Row = 0; Row < BackdropGrid; ++Row)
			{
				for (int32 Column = 0; Column < BackdropGrid; ++Column)
				{
					const FVector2D At(Visible.X0 + (Column + 0.5) * Visible.Width() / BackdropGrid,
						Visible.Y0 + (Row + 0.5) * Visible.Height() / BackdropGrid);
					if (Viewport.HitTest(At).Contains(const_cast<UWidget*>(Widget)))
					{
						return true;
					}
				}
			}
			return false;
		}

		int32 RootOf(const UWidget* Widget) const
		{
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				if (Entry.Widget == Widget)
				{
					return Entry.Root;
				}
			}
			return INDEX_NONE;
		}

		void CheckPlacement()
		{
			TArray<const UWidget*> Reported;
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				const bool bBackdrop = (Entry.Widget->IsA<UImage>() || Entry.Widget->IsA<UBorder>())
					&& (Entry.Box.Width() >= Screen.Width() - 1.0 || Entry.Box.Height() >= Screen.Height() - 1.0)
					&& Entry.Box.Intersect(Screen).Area() >= 0.5 * Screen.Area();
				// A panel inside the viewport is no backdrop; one that runs past it (laid out for
				// another orientation) and leaves part of it uncovered is.
				if (bBackdrop && !Screen.IsInside(Entry.Box, 1.0) && !Entry.Box.IsInside(Screen, 1.0))
				{
					Add("backdrop", Entry.Widget, FString::Printf(TEXT("%.0f x %.0f at (%.0f, %.0f) on a %.0f x %.0f viewport"), Entry.Box.Width(),
						Entry.Box.Height(), Entry.Box.X0, Entry.Box.Y0, Screen.Width(), Screen.Height()));
					Reported.Add(Entry.Widget);
					continue;
				}
				// Inside a scroll box, off the picture (slid away), inside it, or over all of it: by design.
				if (Entry.bClipped || Entry.Box.IsEmpty() || Entry.Box.Intersect(Screen).IsEmpty() || Entry.Box.IsInside(Screen, 1.0)
					|| Screen.IsInside(Entry.Box, 1.0))
				{
					continue;
				}
				bool bParentReported = false;
				for (const UWidget* At = Entry.Widget->GetLogicalParent(); At && !bParentReported; At = At->GetLogicalParent())
				{
					bParentReported = Reported.Contains(At);
				}
				if (bParentReported)
				{
					continue;
				}
				Reported.Add(Entry.Widget);
				Add("outside", Entry.Widget, FString::Printf(TEXT("(%.0f, %.0f) to (%.0f, %.0f) on a %.0f x %.0f viewport"), Entry.Box.X0,
					Entry.Box.Y0, Entry.Box.X1, Entry.Box.Y1, Screen.Width(), Screen.Height()));
			}
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				if (Entry.bPlaceholder)
				{
					Add("missing-picture", Entry.Widget, Entry.Missing);
				}
				else if (Entry.bBlank && !Shown(Entry.Box, Entry).IsEmpty())
				{
					Add("missing-picture", Entry.Widget,
						FString::Printf(TEXT("a plain white %.0f x %.0f square: the image has no picture and no tint"), Entry.Box.Width(),
							Entry.Box.Height()));
				}
			}
		}


		// A widget wholly under the opaque widgets of trees painted after it (a page over the main
		// screen's lower half) is not seen at all, and one under their dark veils is shown inactive
		// by design (the top bar dimmed under a page): nothing of it is judged. Looked at on a grid
		// of points over what of it shows.
		// (bOpaqueOnly: what shows of it through a veil is judged.)
		bool IsHiddenByALaterTree(const UWidget* Widget, bool bOpaqueOnly = false)
		{
			const int32* Found = IndexByWidget.Find(Widget);
			if (!Found)
			{
				return false;
			}
			TMap<const UWidget*, bool>& Known = bOpaqueOnly ? HiddenByOpaque : Hidden;
			if (const bool* Before = Known.Find(Widget))
			{
				return *Before;
			}
			const FPaintLog::FWidgetEntry& Entry = Log.Widgets[*Found];
			FPaintRect Area = Shown(Entry.Box, Entry);
			for (const int32 Text : TextsOf[*Found])
			{
				const FPaintRect Ink = Shown(Log.Texts[Text].Ink, Entry);
				Area = Area.IsEmpty() ? Ink
									  : FPaintRect{std::min(Area.X0, Ink.X0), std::min(Area.Y0, Ink.Y0), std::max(Area.X1, Ink.X1), std::max(Area.Y1, Ink.Y1)};
			}
			bool bHidden = !Area.IsEmpty();
			constexpr int32 Grid = 5;
			for (int32 Point = 0; Point < Grid * Grid && bHidden; ++Point)
			{
				const double X = Area.X0 + (Point % Grid + 0.5) * Area.Width() / Grid;
				const double Y = Area.Y0 + (Point / Grid + 0.5) * Area.Height() / Grid;
				bool bUnder = false;
				for (int32 Later = *Found + 1; Later < Log.Widgets.Num() && !bUnder; ++Later)
				{
					const FPaintLog::FWidgetEntry& Over = Log.Widgets[Later];
					const FPaintRect Cover = Shown(Over.Box, Over);
					bUnder = Over.Root != Entry.Root && (Over.bOpaque || (Over.bDim && !bOpaqueOnly)) && X >= Cover.X0 && X <= Cover.X1 && Y >= Cover.Y0 && Y <= Cover.Y1;
				}
				bHidden = bUnder;
			}
			Known.Add(Widget, bHidden);
			return bHidden;
		}

		bool IsScreenSized(const FPaintRect& Box) const { return Box.Intersect(Screen).Area() >= BackdropShare * Screen.Area(); }

		// What a widget shows of itself on the picture: its box where it fills it, its glyphs where
		// it is a text (empty: nothing).
		TArray<FPaintRect> DrawnBy(int32 Index) const
		{
			TArray<FPaintRect> Out;
			const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
			if (Entry.Alpha >= SeenAlpha && !Shown(Entry.Box, Entry).IsEmpty())
			{
				Out.Add(Shown(Entry.Box, Entry));
			}
			for (const int32 Text : TextsOf[Index])
			{
				const FPaintLog::FTextEntry& Drawn = Log.Texts[Text];
				if (Drawn.Opacity >= SeenAlpha && Drawn.Color.A >= SeenAlpha && !Shown(Drawn.Ink, Entry).IsEmpty())
				{
					Out.Add(Shown(Drawn.Ink, Entry));
				}
			}
			return Out;
		}

		void IndexTexts()
		{
			TextsOf.SetNum(Log.Widgets.Num());
			for (int32 Index = 0; Index < Log.Texts.Num(); ++Index)
			{
				TextsOf[Log.Texts[Index].Entry].Add(Index);
			}
		}

		bool IsPressTarget(const FPaintLog::FWidgetEntry& Entry) const
		{
			return IsPressable(Entry.Widget) && TakesPresses(Entry.Widget) && !Shown(Entry.Box, Entry).IsEmpty() && !IsScreenSized(Entry.Box);
		}

		// A widget of a tree painted over a pressable of a tree below it, or over its caption: the
		// player sees a button cut by another screen's panel, whether or not its centre stays free.
		// A modal layer's veil over what lies under it is by design.
		void CheckOverTrees()
		{
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				const FPaintLog::FWidgetEntry& Pressable = Log.Widgets[Index];
				if (!IsPressTarget(Pressable) || !InScope(Pressable.Widget) || IsHiddenByALaterTree(Pressable.Widget))
				{
					continue;
				}
				// The pressable's face: its box, and its caption's glyphs where they run past it.
				TArray<FPaintRect> Face({Shown(Pressable.Box, Pressable)});
				for (int32 Inner = Index + 1; Inner < Log.Widgets.Num() && IsWithin(Log.Widgets[Inner].Widget, Pressable.Widget); ++Inner)
				{
					for (const int32 Text : TextsOf[Inner])
					{
						Face.Add(Shown(Log.Texts[Text].Ink, Log.Widgets[Inner]));
					}
				}
				TArray<int32> TreesReported;
				for (int32 Later = Index + 1; Later < Log.Widgets.Num(); ++Later)
				{
					const FPaintLog::FWidgetEntry& Over = Log.Widgets[Later];
					if (Over.Root == Pressable.Root || TreesReported.Contains(Over.Root) || ModalRoots.Contains(Over.Root)
						|| IsScreenSized(Over.Box))
					{
						continue;
					}
					double Area = 0.0;
					for (const FPaintRect& Drawn : DrawnBy(Later))
					{
						for (const FPaintRect& Part : Face)
						{
							Area = std::max(Area, Drawn.Intersect(Part).Area());
						}
					}
					if (Area < OverlapPixels)
					{
						continue;
					}
					TreesReported.Add(Over.Root);
					Add("over-tree", Over.Widget, FString::Printf(TEXT("lies over %s, a pressable of another tree (%.0f px of it)"),
						*PathOf(Pressable.Widget), Area));
				}
			}
		}

		// A text partly under a widget painted above it that lets it show through: the glyphs read
		// as through a veil, or half of them under a bar. (Under an opaque one it is "covered".) A
		// modal layer's dark veil over the screens below is by design; its window letting a text of
		// them show through is not.
		void CheckSeeThrough()
		{
			for (const FPaintLog::FTextEntry& Text : Log.Texts)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Text.Entry];
				const FPaintRect Ink = Shown(Text.Ink, Entry);
				if (Ink.IsEmpty() || Text.Opacity < SeenAlpha || Text.Color.A < SeenAlpha || Text.Text.TrimStartAndEnd().IsEmpty()
					|| CoverBetween(Text.Entry, Log.Widgets.Num(), Entry.Root, Ink, false) != INDEX_NONE)
				{
					continue;
				}
				for (int32 Later = Text.Entry + 1; Later < Log.Widgets.Num(); ++Later)
				{
					const FPaintLog::FWidgetEntry& Over = Log.Widgets[Later];
					if (Over.Alpha < SeenAlpha || Over.bOpaque || IsWithin(Over.Widget, Entry.Widget) || (Over.Root != Entry.Root && Over.bDim)
						|| IsScreenSized(Over.Box))
					{
						continue;
					}
					const FPaintRect Under = Shown(Over.Box, Over).Intersect(Ink);
					// A dark veil over the whole of a text is a row shown locked or inactive. And where
					// an opaque widget lies between the two (a popup's window under its faded button),
					// what shows through is that widget, not the text.
					if ((Over.bDim && Ink.IsInside(Shown(Over.Box, Over), 1.0)) || CoverBetween(Text.Entry, Later, Entry.Root, Under, true) != INDEX_NONE)
					{
						continue;
					}
					if (Under.Area() >= OverlapPixels && Under.Area() >= OverlapShare * Ink.Area())
					{
						Add("see-through", Entry.Widget, FString::Printf(TEXT("\"%s\" shows through %s (%.0f%% of it under a fill of opacity %.2f)"),
							*Text.Text.Left(60), *PathOf(Over.Widget), 100.0 * Under.Area() / Ink.Area(), Over.Alpha), Over.Root != Entry.Root);
						break;
					}
				}
			}
		}

		// A close button a player can read (a glyph or a label on it, or the picture it lies over).
		bool HasFace(int32 Index) const
		{
			const FPaintLog::FWidgetEntry& Button = Log.Widgets[Index];
			const FPaintRect Box = Shown(Button.Box, Button);
			for (int32 Other = 0; Other < Log.Widgets.Num(); ++Other)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Other];
				if (Entry.Root != Button.Root)
				{
					continue;
				}
				const FPaintRect Part = Shown(Entry.Box, Entry).Intersect(Box);
				if (Entry.bPicture && Part.Area() >= 0.25 * std::min(Box.Area(), Shown(Entry.Box, Entry).Area()))
				{
					return true;
				}
				for (const int32 Text : TextsOf[Other])
				{
					const FPaintLog::FTextEntry& Drawn = Log.Texts[Text];
					if (!Drawn.Text.TrimStartAndEnd().IsEmpty() && !Shown(Drawn.Ink, Entry).Intersect(Box).IsEmpty())
					{
						return true;
					}
				}
			}
			return false;
		}

		static bool IsCloseButton(const UWidget* Widget)
		{
			// Its own name, or the name of the kit button it is the press of.
			int32 Level = 0;
			for (const UWidget* At = Widget; At && Level < 3; At = At->GetLogicalParent(), ++Level)
			{
				if (At->GetName().Contains(TEXT("Close")))
				{
					return true;
				}
				if (At->IsA<UUserWidget>())
				{
					break;
				}
			}
			return false;
		}

		// What a finger meets: a pressable cut by the clip of the list it lies in where no scroll
		// brings the rest into view, one smaller than a fingertip, and a close button that shows
		// nothing to say so.
		void CheckPressTargets()
		{
			const double Scale = Screen.Width() / DesignWidth;
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
				if (!IsPressTarget(Entry))
				{
					continue;
				}
				const FPaintRect Visible = Shown(Entry.Box, Entry);
				if (Entry.Box.Width() < MinPress * Scale - 0.5 || Entry.Box.Height() < MinPress * Scale - 0.5)
				{
					Add("small", Entry.Widget, FString::Printf(TEXT("%.0f x %.0f: under %.0f x %.0f, too small to press"), Entry.Box.Width(),
						Entry.Box.Height(), MinPress * Scale, MinPress * Scale));
				}
				else if (Entry.Clipper && !Entry.Box.IsInside(Entry.Clip, 1.0) && IsCutForGood(Entry))
				{
					Add("cut", Entry.Widget, FString::Printf(TEXT("%.0f x %.0f of %.0f x %.0f shown inside %s"), Visible.Width(), Visible.Height(),
						Entry.Box.Width(), Entry.Box.Height(), *PathOf(Entry.Clipper)));
				}
				else if (const int32 By = CutBy(Index); By != INDEX_NONE)
				{
					Add("cut", Entry.Widget, FString::Printf(TEXT("its edge cut off by %s, a panel of its own screen painted over it"),
						*PathOf(Log.Widgets[By].Widget)));
				}
				if (IsCloseButton(Entry.Widget) && !HasFace(Index))
				{
					Add("blank-close", Entry.Widget, TEXT("a close button with neither a glyph nor a label"));
				}
			}
		}

		// A panel of the pressable's own tree painted over an edge of it (a badge or a picture laid
		// on it lies inside it; a panel over its middle makes it unreachable).
		int32 CutBy(int32 Index) const
		{
			const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
			const FPaintRect Box = Shown(Entry.Box, Entry);
			for (int32 Later = Index + 1; Later < Log.Widgets.Num(); ++Later)
			{
				const FPaintLog::FWidgetEntry& Over = Log.Widgets[Later];
				// (A line drawn over a board's tiles, thin across, is no panel.)
				if (Over.Root != Entry.Root || !Over.bOpaque || IsWithin(Over.Widget, Entry.Widget) || Over.Box.IsInside(Entry.Box, 1.0)
					|| Over.Box.Area() < 0.5 * Entry.Box.Area()
					|| std::min(Over.Box.Width(), Over.Box.Height()) < 0.5 * std::min(Entry.Box.Width(), Entry.Box.Height()))
				{
					continue;
				}
				const double Cut = Shown(Over.Box, Over).Intersect(Box).Area();
				if (Cut >= OverlapPixels && Cut >= 0.03 * Box.Area() && Cut <= 0.9 * Box.Area())
				{
					return Later;
				}
			}
			return INDEX_NONE;
		}

		// A cut across a list's scrolling (or along it where it scrolls no further that way) stays.
		static bool IsCutForGood(const FPaintLog::FWidgetEntry& Entry)
		{
			bool bVertical = true;
			float Offset = 0.f;
			float End = 1e30f;
			if (const UScrollBox* Scroll = Cast<UScrollBox>(Entry.Clipper))
			{
				bVertical = Scroll->Orientation == EOrientation::Orient_Vertical;
				Offset = Scroll->GetScrollOffset();
				End = Scroll->GetScrollOffsetOfEnd();
			}
			else if (const UListView* List = Cast<UListView>(Entry.Clipper))
			{
				bVertical = List->Orientation == EOrientation::Orient_Vertical;
				Offset = 1.f;
			}
			const FPaintRect& Clip = Entry.Clip;
			const bool bCutBefore = bVertical ? Entry.Box.Y0 < Clip.Y0 - 1.0 : Entry.Box.X0 < Clip.X0 - 1.0;
			const bool bCutAfter = bVertical ? Entry.Box.Y1 > Clip.Y1 + 1.0 : Entry.Box.X1 > Clip.X1 + 1.0;
			const bool bCutAcross = bVertical ? (Entry.Box.X0 < Clip.X0 - 1.0 || Entry.Box.X1 > Clip.X1 + 1.0)
											  : (Entry.Box.Y0 < Clip.Y0 - 1.0 || Entry.Box.Y1 > Clip.Y1 + 1.0);
			return bCutAcross || (bCutBefore && Offset <= 0.5f) || (bCutAfter && Offset >= End - 0.5f);
		}

		// Words a player should never read.
		void CheckWords()
		{
			const FUntranslated Untranslated = BuildUntranslated();
			CheckLabels(Untranslated);
			for (const FPaintLog::FTextEntry& Text : Log.Texts)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Text.Entry];
				if (Shown(Text.Ink, Entry).IsEmpty() || Text.Opacity < SeenAlpha)
				{
					continue;
				}
				const FString Quoted = FString::Printf(TEXT("\"%s\""), *Text.Text.Replace(TEXT("\n"), TEXT("\\n")).Left(60));
				const FString Word = IdentifierIn(Text.Text);
				if (!Word.IsEmpty())
				{
					Add("identifier", Entry.Widget, FString::Printf(TEXT("%s: \"%s\" is a name from the code, not a word"), *Quoted, *Word));
				}
				const FString Count = DisagreeingCount(Text.Text);
				if (!Count.IsEmpty())
				{
					Add("count-noun", Entry.Widget, FString::Printf(TEXT("%s: \"%s\""), *Quoted, *Count));
				}
				const FUntranslated::FSource Source = Untranslated.Find(Text.Text);
				if (!Source.Label.IsEmpty())
				{
					const FString Why = Source.Translation.IsEmpty()
						? FString::Printf(TEXT("which %s has no entry for"), *Untranslated.Culture)
						: FString::Printf(TEXT("where %s reads \"%s\""), *Untranslated.Culture, *Source.Translation.Replace(TEXT("\n"), TEXT("\\n")));
					Add(Source.bWord ? "english" : "untranslated", Entry.Widget,
						FString::Printf(TEXT("%s: from the English table (%s), %s"), *Quoted, *Source.Label, *Why));
				}
			}
		}

		// A picture's label in the English words of an entry, where the culture's entry was due.
		void CheckLabels(const FUntranslated& Untranslated)
		{
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				if (Entry.Label.IsEmpty() || Shown(Entry.Box, Entry).IsEmpty())
				{
					continue;
				}
				const FUntranslated::FSource Source = Untranslated.Find(Entry.Label);
				if (!Source.Label.IsEmpty() && !Source.bWord)
				{
					const FString Why = Source.Translation.IsEmpty()
						? FString::Printf(TEXT("which %s has no entry for"), *Untranslated.Culture)
						: FString::Printf(TEXT("where %s reads \"%s\""), *Untranslated.Culture, *Source.Translation);
					Add("untranslated", Entry.Widget,
						FString::Printf(TEXT("the picture's label \"%s\": from the English table (%s), %s"), *Entry.Label, *Source.Label, *Why));
				}
			}
		}

		// A texture where the layout names a picture: headless it is a flat square of one colour.
		void CheckPictures()
		{
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				const FPaintRect Visible = Shown(Entry.Box, Entry);
				if (Entry.bFlat && Visible.Width() >= 8.0 && Visible.Height() >= 8.0 && Entry.Alpha >= SeenAlpha)
				{
					Add("flat-picture", Entry.Widget, FString::Printf(TEXT("%s: a texture, painted as a flat square of one colour"), *Entry.Missing));
				}
			}
		}


		// A caption its button centres, drawn away from the button's centre: the one text on a
		// pressable of about one line's height (a taller one holds a picture and a label under it).
		void CheckCaptions()
		{
			for (const FPaintLog::FTextEntry& Text : Log.Texts)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Text.Entry];
				const FPaintRect Ink = Shown(Text.Ink, Entry);
				if (Text.Text.TrimStartAndEnd().IsEmpty() || Text.Lines != 1 || Ink.IsEmpty())
				{
					continue;
				}
				int32 Button = INDEX_NONE;
				for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
				{
					const FPaintLog::FWidgetEntry& Press = Log.Widgets[Index];
					if (Press.Root == Entry.Root && IsPressTarget(Press) && Ink.IsInside(Press.Box, 2.0)
						&& (Button == INDEX_NONE || Press.Box.Area() < Log.Widgets[Button].Box.Area()))
					{
						Button = Index;
					}
				}
				if (Button == INDEX_NONE)
				{
					continue;
				}
				const FPaintRect& Box = Log.Widgets[Button].Box;
				int32 Captions = 0;
				for (const FPaintLog::FTextEntry& Other : Log.Texts)
				{
					Captions += Log.Widgets[Other.Entry].Root == Entry.Root && !Other.Text.TrimStartAndEnd().IsEmpty()
							&& !Shown(Other.Ink, Log.Widgets[Other.Entry]).Intersect(Box).IsEmpty()
						? 1
						: 0;
				}
				// A button with an icon on it lays its caption beside the icon; a small mark on a large
				// tile is a badge, not its caption.
				bool bIcon = false;
				for (int32 Index = Button + 1; Index < Log.Widgets.Num() && !bIcon; ++Index)
				{
					const FPaintLog::FWidgetEntry& Drawn = Log.Widgets[Index];
					bIcon = Drawn.Root == Entry.Root && Drawn.bPicture && Drawn.Box.IsInside(Box, 2.0) && Drawn.Box.Area() < 0.9 * Box.Area();
				}
				for (int32 Index = 0; Index < Button && !bIcon; ++Index)
				{
					const FPaintLog::FWidgetEntry& Drawn = Log.Widgets[Index];
					bIcon = Drawn.Root == Entry.Root && Drawn.bPicture && Drawn.Box.IsInside(Box, 2.0) && Drawn.Box.Area() < 0.9 * Box.Area()
						&& IsWithin(Drawn.Widget, Log.Widgets[Button].Widget->GetParent());
				}
				if (Captions != 1 || bIcon || Box.Height() > 3.0 * Text.Logical.Height() || Ink.Width() < 0.25 * Box.Width())
				{
					continue;
				}
				const double DX = (Ink.X0 + Ink.X1) / 2 - (Box.X0 + Box.X1) / 2;
				const double DY = (Text.Logical.Y0 + Text.Logical.Y1) / 2 - (Box.Y0 + Box.Y1) / 2;
				if (std::abs(DX) > std::max(6.0, 0.12 * Box.Width()) || std::abs(DY) > std::max(6.0, 0.12 * Box.Height()))
				{
					Add("off-centre", Entry.Widget, FString::Printf(TEXT("\"%s\" drawn %.0f, %.0f px from the centre of its button %s (%.0f x %.0f)"),
						*Text.Text.Left(60), DX, DY, *PathOf(Log.Widgets[Button].Widget), Box.Width(), Box.Height()));
				}
			}
		}

		// Panels: widgets that fill their box (not a button's face), and panels whose first child
		// does (a window's canvas over its background image).
		void FindWindows()
		{
			Windows.Init(0, Log.Widgets.Num());
			auto Fills = [&](const FPaintLog::FWidgetEntry& Entry) { return Entry.Alpha >= 0.5f && !Entry.Widget->IsA<UButton>(); };
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
				Windows[Index] = Windows[Index] || Fills(Entry) ? 1 : 0;
				const int32* Parent = Entry.Widget->GetParent() ? IndexByWidget.Find(Entry.Widget->GetParent()) : nullptr;
				if (Parent && Fills(Entry) && Entry.Box.IsInside(Log.Widgets[*Parent].Box, 2.0) && Log.Widgets[*Parent].Box.IsInside(Entry.Box, 2.0))
				{
					Windows[*Parent] = 1;
				}
			}
		}

		// The panel a widget is drawn on: its nearest ancestor that is a panel larger than it.
		int32 WindowOf(int32 Index, double Larger = 4.0) const
		{
			const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
			for (const UWidget* At = Entry.Widget->GetLogicalParent(); At; At = At->GetLogicalParent())
			{
				const int32* Found = IndexByWidget.Find(At);
				if (!Found)
				{
					continue;
				}
				const FPaintLog::FWidgetEntry& Window = Log.Widgets[*Found];
				if (Windows[*Found] && Window.Box.Area() >= Larger * std::max(1.0, Entry.Box.Area()))
				{
					return *Found;
				}
			}
			return INDEX_NONE;
		}

		// Placed wrong on its window: a pressable or a text drawn past the panel it lies on, and a
		// text flush against the panel's edge where everything else on it keeps a margin.
		void CheckWindows()
		{
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
				const bool bText = !TextsOf[Index].IsEmpty() && !Log.Texts[TextsOf[Index][0]].Text.TrimStartAndEnd().IsEmpty();
				if ((!bText && !(IsPressable(Entry.Widget) && TakesPresses(Entry.Widget))) || Shown(Entry.Box, Entry).IsEmpty() || Entry.bClipped)
				{
					continue;
				}
				const int32 WindowIndex = WindowOf(Index);
				if (WindowIndex == INDEX_NONE)
				{
					continue;
				}
				const FPaintLog::FWidgetEntry& Window = Log.Widgets[WindowIndex];
				const FPaintRect Own = bText ? Log.Texts[TextsOf[Index][0]].Ink : Entry.Box;
				const double Outside = Own.Area() - Own.Intersect(Window.Box).Area();
				if (!Own.IsInside(Window.Box, 4.0) && Outside >= 0.25 * Own.Area())
				{
					Add("outside-window", Entry.Widget, FString::Printf(TEXT("%.0f%% of it drawn outside the panel it lies on, %s"),
						100.0 * Outside / std::max(1.0, Own.Area()), *PathOf(Window.Widget)));
					continue;
				}
				if (bText)
				{
					CheckFlush(Index, WindowIndex, Log.Texts[TextsOf[Index][0]].Logical);
				}
			}
		}

		// A popup's pressable off its window: the tree's largest window (a modal layer's own), and a
		// pressable of the tree neither on it nor inside it. A tree over an opaque backdrop is a
		// screen of its own, whose panels and bands are no popup's window.
		void CheckOffWindow()
		{
			// How deep in its tree a widget lies (the screen: 0, its root canvas: 1); a window laid deeper
			// is a page's panel, not the popup's own.
			auto Depth = [](const UWidget* Widget) {
				int32 Levels = 0;
				for (const UWidget* At = Widget->GetLogicalParent(); At; At = At->GetLogicalParent())
				{
					++Levels;
				}
				return Levels;
			};
			TMap<int32, int32> Largest;
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
				if (!Windows[Index] || IsScreenSized(Entry.Box) || Entry.Box.Area() < 0.15 * Screen.Area() || !ModalRoots.Contains(Entry.Root)
					|| OpaqueRoots.Contains(Entry.Root) || Depth(Entry.Widget) > 3)
				{
					continue;
				}
				const int32* Known = Largest.Find(Entry.Root);
				if (!Known || Log.Widgets[*Known].Box.Area() < Entry.Box.Area())
				{
					Largest.Add(Entry.Root, Index);
				}
			}
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
				const int32* Window = Largest.Find(Entry.Root);
				if (!Window || !IsPressTarget(Entry) || IsWithin(Entry.Widget, Log.Widgets[*Window].Widget) || Depth(Entry.Widget) > 4)
				{
					continue;
				}
				const FPaintRect& Panel = Log.Widgets[*Window].Box;
				const double Outside = Entry.Box.Area() - Entry.Box.Intersect(Panel).Area();
				if (Outside >= 0.25 * Entry.Box.Area() && !Entry.Box.IsInside(Panel, 4.0))
				{
					Add("outside-window", Entry.Widget, FString::Printf(TEXT("%.0f%% of it off its popup's window %s"),
						100.0 * Outside / std::max(1.0, Entry.Box.Area()), *PathOf(Log.Widgets[*Window].Widget)));
				}
			}
		}

		// By the texts' laid-out lines (a line's leading is part of its margin) and the others' boxes.
		void CheckFlush(int32 Index, int32 WindowIndex, const FPaintRect& Ink)
		{
			const FPaintRect& Window = Log.Widgets[WindowIndex].Box;
			const double Flush = 2.0;
			const double Margin = 8.0;
			// Distances from the top, left, right and bottom edges.
			auto Gaps = [&](const FPaintRect& R) {
				return std::array<double, 4>{R.Y0 - Window.Y0, R.X0 - Window.X0, Window.X1 - R.X1, Window.Y1 - R.Y1};
			};
			const std::array<double, 4> Own = Gaps(Ink);
			static const char* const Sides[] = {"top", "left", "right", "bottom"};
			// A title starts at the top or the left; a count in a tile's corner sits there by design.
			for (int32 Side = 0; Side < 2; ++Side)
			{
				if (Own[Side] < -1.0 || Own[Side] >= Flush)
				{
					continue;
				}
				int32 Others = 0;
				bool bAllKeepMargin = true;
				for (int32 Other = WindowIndex + 1; Other < Log.Widgets.Num() && bAllKeepMargin; ++Other)
				{
					const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Other];
					if (Other == Index || !IsWithin(Entry.Widget, Log.Widgets[WindowIndex].Widget))
					{
						continue;
					}
					TArray<FPaintRect> Placed;
					if (Entry.Alpha >= SeenAlpha)
					{
						Placed.Add(Entry.Box);
					}
					for (const int32 Text : TextsOf[Other])
					{
						if (!Log.Texts[Text].Text.TrimStartAndEnd().IsEmpty())
						{
							Placed.Add(Log.Texts[Text].Logical);
						}
					}
					for (const FPaintRect& Drawn : Placed)
					{
						if (Drawn.Area() >= 0.5 * Window.Area() || Other == Index || IsWithin(Log.Widgets[Index].Widget, Entry.Widget))
						{
							continue;
						}
						++Others;
						bAllKeepMargin = Gaps(Drawn)[Side] >= Margin;
					}
				}
				if (bAllKeepMargin && Others >= 2)
				{
					Add("flush", Log.Widgets[Index].Widget, FString::Printf(TEXT("\"%s\" flush against the %s edge of %s, where the rest keeps a margin"),
						*Log.Texts[TextsOf[Index][0]].Text.Left(60), Sides[Side], *PathOf(Log.Widgets[WindowIndex].Widget)));
					return;
				}
			}
		}

		// Blank where a value belongs: an empty text on a row whose caption shows. A row that shows
		// its value in another of its boxes (a stat's "now" or "next" box, the one it uses) has its
		// value.
		void CheckValues()
		{
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
				const UTextBlock* Value = Cast<UTextBlock>(Entry.Widget);
				if (!Value || !Value->GetText().ToString().TrimStartAndEnd().IsEmpty() || Entry.Box.Intersect(Entry.Clip).Intersect(Screen).Width() < 0.0)
				{
					continue;
				}
				const UWidget* Parent = Entry.Widget->GetParent();
				const double Y = (Entry.Box.Y0 + Entry.Box.Y1) / 2;
				for (int32 Other = 0; Other < Log.Widgets.Num(); ++Other)
				{
					const FPaintLog::FWidgetEntry& Caption = Log.Widgets[Other];
					if (Other == Index || Caption.Widget->GetParent() != Parent || TextsOf[Other].IsEmpty())
					{
						continue;
					}
					const FPaintLog::FTextEntry& Shown = Log.Texts[TextsOf[Other][0]];
					if (Shown.Text.TrimStartAndEnd().IsEmpty() || Y < Caption.Box.Y0 - 2.0 || Y > Caption.Box.Y1 + 2.0
						|| Entry.Box.X0 < Caption.Box.X1 - 2.0 || ShowsAValueBeside(Other, Parent))
					{
						continue;
					}
					Add("empty-value", Entry.Widget, FString::Printf(TEXT("an empty text on the row of \"%s\""), *Shown.Text.Left(60)));
					break;
				}
			}
		}


		// Another text of the caption's row that shows something: a value beside it, or (when the
		// "caption" is the row's first value) the row's own caption.
		bool ShowsAValueBeside(int32 CaptionIndex, const UWidget* Parent) const
		{
			const FPaintRect& Caption = Log.Widgets[CaptionIndex].Box;
			for (int32 Other = 0; Other < Log.Widgets.Num(); ++Other)
			{
				const FPaintLog::FWidgetEntry& Value = Log.Widgets[Other];
				const double Y = (Value.Box.Y0 + Value.Box.Y1) / 2;
				if (Other != CaptionIndex && Value.Widget->GetParent() == Parent && Value.Widget->IsA<UTextBlock>() && !ShownText(Other).IsEmpty()
					&& Y >= Caption.Y0 - 2.0 && Y <= Caption.Y1 + 2.0 && !Shown(Value.Box, Value).IsEmpty())
				{
					return true;
				}
			}
			return false;
		}

		// The first shown text of a widget (empty when it shows none).
		FString ShownText(int32 Index) const
		{
			for (const int32 Text : TextsOf[Index])
			{
				if (!Log.Texts[Text].Text.TrimStartAndEnd().IsEmpty())
				{
					return Log.Texts[Text].Text;
				}
			}
			return FString();
		}

		bool DrawsAPicture(const UWidget* Widget) const
		{
			const int32* Found = IndexByWidget.Find(Widget);
			for (int32 Index = Found ? *Found : Log.Widgets.Num(); Index < Log.Widgets.Num() && IsWithin(Log.Widgets[Index].Widget, Widget); ++Index)
			{
				if (Log.Widgets[Index].bPicture)
				{
					return true;
				}
			}
			return false;
		}

		// Blank where a value belongs: a count beside the money icon its layout gives it, the icon not
		// shown; and numbers side by side with nothing to say what they count.
		void CheckCounts()
		{
			TArray<const UWidget*> Rows;
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				const FString Text = ShownText(Index);
				const UPanelWidget* Parent = Log.Widgets[Index].Widget->GetParent();
				if (!Parent || !IsNumber(Text))
				{
					continue;
				}
				// A row or a stack holds a count beside its icon; a canvas holds the whole tile.
				for (int32 Child = 0; Child < Parent->GetChildrenCount() && !Parent->IsA<UCanvasPanel>(); ++Child)
				{
					const UWidget* Icon = Parent->GetChildAt(Child);
					if (Icon && Icon != Log.Widgets[Index].Widget
						&& (Icon->GetName().Contains(TEXT("Coin")) || Icon->GetName().Contains(TEXT("Money"))) && !DrawsAPicture(Icon))
					{
						Add("bare-count", Log.Widgets[Index].Widget, FString::Printf(TEXT("\"%s\" without its money icon (%s shows none)"),
							*Text.Left(30), *Icon->GetName()));
						break;
					}
				}
				if (Rows.Contains(Parent))
				{
					continue;
				}
				Rows.Add(Parent);
				// The row: the parent's shown children. A number on a gauge, on a pressable (a tab's
				// number) or beside a picture says what it counts.
				TArray<FString> Numbers;
				bool bCaptioned = DrawsAPicture(Parent);
				for (int32 Child = 0; Child < Parent->GetChildrenCount() && !bCaptioned; ++Child)
				{
					const int32* At = IndexByWidget.Find(Parent->GetChildAt(Child));
					if (!At)
					{
						continue;
					}
					for (int32 Inner = *At; Inner < Log.Widgets.Num() && IsWithin(Log.Widgets[Inner].Widget, Log.Widgets[*At].Widget); ++Inner)
					{
						const FString Shown = ShownText(Inner);
						const UWidget* Drawn = Log.Widgets[Inner].Widget;
						const FPaintRect& Box = Log.Widgets[Inner].Box;
						const int32* ParentAt = IndexByWidget.Find(Parent);
						// A gauge: a bar, or a fill three times as wide as it is tall that is not the row's
						// own background (its colour says what it measures).
						const bool bGauge = Drawn->IsA<UProgressBar>()
							|| (Log.Widgets[Inner].Alpha >= 0.5f && TextsOf[Inner].IsEmpty() && Box.Width() >= 3.0 * Box.Height() && ParentAt
								&& Box.Area() < 0.6 * Log.Widgets[*ParentAt].Box.Area());
						if (bGauge || IsPressable(Drawn))
						{
							bCaptioned = true;
						}
						else if (IsNumber(Shown))
						{
							Numbers.Add(Shown.TrimStartAndEnd());
						}
						else if (!Shown.IsEmpty())
						{
							bCaptioned = true;
						}
					}
				}
				if (!bCaptioned && Numbers.Num() >= 2)
				{
					Add("uncaptioned", Parent, FString::Printf(TEXT("numbers without captions: %s"), *FString::Join(Numbers, TEXT(" | ")).Left(80)));
				}
			}
		}

		// A popup with nothing in its body: a tree above the first that draws a window but no text
		// and no picture; a list in it with no entry and no line to say it is empty. And a popup
		// left at its layout's own origin, in the screen's top-left corner, never placed.
		void CheckPopups()
		{
			for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
				const bool bList = Entry.Widget->IsA<UListView>() || Entry.Widget->IsA<UScrollBox>();
				const FPaintRect Box = Shown(Entry.Box, Entry);
				if (!bList || Box.Width() < 120.0 || Box.Height() < 60.0 || Entry.Root == 0)
				{
					continue;
				}
				// A list with nothing under it shows nothing; on a window it is an empty body.
				const int32 Window = WindowOf(Index, 1.0);
				if (Entry.Alpha < 0.5f && (Window == INDEX_NONE || IsScreenSized(Log.Widgets[Window].Box)))
				{
					continue;
				}
				const bool bEntries = Index + 1 < Log.Widgets.Num() && IsWithin(Log.Widgets[Index + 1].Widget, Entry.Widget);
				bool bSaysSo = false;
				for (const FPaintLog::FTextEntry& Text : Log.Texts)
				{
					bSaysSo |= Log.Widgets[Text.Entry].Root == Entry.Root && !Text.Text.TrimStartAndEnd().IsEmpty() && !Text.Ink.Intersect(Box).IsEmpty();
				}
				if (!bEntries && !bSaysSo)
				{
					Add("empty-popup", Entry.Widget, FString::Printf(TEXT("an empty list of %.0f x %.0f, with nothing to say so"), Box.Width(), Box.Height()));
				}
			}
			TArray<int32> Roots;
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				Roots.AddUnique(Entry.Root);
			}
			for (const int32 Root : Roots)
			{
				if (Root == 0)
				{
					continue;
				}
				const UWidget* Tree = nullptr;
				bool bWindow = false;
				bool bContent = false;
				bool bScreenSized = false;
				FPaintRect Bounds{1e300, 1e300, -1e300, -1e300};
				for (int32 Index = 0; Index < Log.Widgets.Num(); ++Index)
				{
					const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
					if (Entry.Root != Root)
					{
						continue;
					}
					Tree = Tree ? Tree : Entry.Widget;
					bContent |= Entry.bPicture || !ShownText(Index).IsEmpty();
					if (Entry.Alpha >= 0.5f && !Shown(Entry.Box, Entry).IsEmpty())
					{
						bScreenSized |= IsScreenSized(Entry.Box);
						bWindow |= !IsScreenSized(Entry.Box);
						if (!IsScreenSized(Entry.Box))
						{
							Bounds = FPaintRect{std::min(Bounds.X0, Entry.Box.X0), std::min(Bounds.Y0, Entry.Box.Y0), std::max(Bounds.X1, Entry.Box.X1),
								std::max(Bounds.Y1, Entry.Box.Y1)};
						}
					}
				}
				if (!Tree)
				{
					continue;
				}
				// Named by its layout's root, where a layout waives what is by design.
				if (const UUserWidget* Screen = Cast<UUserWidget>(Tree); Screen && Screen->GetRootWidget())
				{
					Tree = Screen->GetRootWidget();
				}
				if (bWindow && !bContent)
				{
					Add("empty-popup", Tree, TEXT("a window with nothing in it: no text and no picture"));
				}
				if (bWindow && !bScreenSized && Bounds.X0 <= 1.0 && Bounds.Y0 <= 1.0 && Bounds.Width() < 0.95 * Screen.Width()
					&& Bounds.Height() < 0.95 * Screen.Height())
				{
					Add("misplaced", Tree, FString::Printf(TEXT("its window (%.0f x %.0f) sits in the screen's top-left corner, at its layout's own origin"),
						Bounds.Width(), Bounds.Height()));
				}
			}
		}

		void CheckWaivers()
		{
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				for (const FWidgetCheckWaiver& Waiver : Entry.Widget->CheckWaivers)
				{
					if (!IsKnownKind(Waiver.Kind))
					{
						Add("waiver", Entry.Widget, FString::Printf(TEXT("unknown kind \"%s\""), *Waiver.Kind));
					}
					else if (Waiver.Reason.TrimStartAndEnd().IsEmpty())
					{
						Add("waiver", Entry.Widget, FString::Printf(TEXT("\"%s\" waived without a reason"), *Waiver.Kind));
					}
					else if (Waiver.Kind.Equals(TEXT("untranslated"), ESearchCase::IgnoreCase) && !IsScreenTop(Entry.Widget))
					{
						Add("waiver", Entry.Widget,
							TEXT("\"untranslated\" is waived only by a whole screen: a text of a player's screen belongs in the culture's table"));
					}
				}
			}
		}

		const FPaintLog& Log;
		const TArray<uint32>& Pixels;
		const TArray<uint32>& Under;
		int32 Width = 0;
		int32 Height = 0;
		const UWidget* Scope = nullptr;
		FPaintRect Screen;
		TArray<int32> ModalRoots;
		// Modal trees whose backdrop hides everything under it: screens of their own (a title
		// screen), not popups over another screen.
		TArray<int32> OpaqueRoots;
		int32 FirstJudgedRoot = 0;
		TMap<const UWidget*, int32> RootByWidget;
		TMap<const UWidget*, int32> IndexByWidget;
		TArray<TArray<int32>> TextsOf;
		TMap<const UWidget*, bool> Hidden;
		TMap<const UWidget*, bool> HiddenByOpaque;
		TArray<uint8> Windows;
		TArray<FWidgetCheck::FFinding>* Findings = nullptr;
	};

	// The failed loads while each checked screen opened: those logged while it was made (before it
	// came, with no other screen coming between) and while it was the newest screen.
	void CheckLoads(const TArray<FWidgetViewport::FEntry>& Entries, const UWidget* Scope, int32 FirstJudged, TArray<FWidgetCheck::FFinding>& Out)
	{
		TMap<uint64, TArray<FString>> ByScreen;
		for (const FLoadFailures::FFailure& Failure : FLoadFailures::Get().Snapshot())
		{
			for (const FWidgetViewport::FEntry& Entry : Entries)
			{
				if (Entry.Sequence == Failure.Newest + 1 || Entry.Sequence == Failure.Newest)
				{
					ByScreen.FindOrAdd(Entry.Sequence).AddUnique(Failure.Line);
					break;
				}
			}
		}
		for (int32 Index = FirstJudged; Index < Entries.Num(); ++Index)
		{
			const FWidgetViewport::FEntry& Entry = Entries[Index];
			const UUserWidget* Screen = Entry.Widget.Get();
			const TArray<FString>* Lines = ByScreen.Find(Entry.Sequence);
			if (!Screen || !Lines || (Scope && !FChecker::IsWithin(Scope, Screen)))
			{
				continue;
			}
			for (const FString& Line : *Lines)
			{
				FWidgetCheck::FFinding& Finding = Out.AddDefaulted_GetRef();
				Finding.Kind = TEXT("load-failed");
				Finding.Path = FChecker::PathOf(Screen);
				Finding.What = Line;
				for (const FWidgetCheckWaiver& Waiver : Screen->CheckWaivers)
				{
					if (Waiver.Kind.Equals(Finding.Kind, ESearchCase::IgnoreCase) && !Waiver.Reason.TrimStartAndEnd().IsEmpty())
					{
						Finding.Waived = Waiver.Reason;
					}
				}
			}
		}
	}

	void CheckCommand(const TArray<FString>& Args)
	{
		if (Args.Num() > 1)
		{
			UE_LOG(LogConsoleResponse, Display, "usage: ui.check [widget path]");
			return;
		}
		const FWidgetCheck::FReport Report = FWidgetCheck::Run(Args.IsEmpty() ? FString() : Args[0]);
		for (const FString& Line : Report.Lines())
		{
			UE_LOG(LogConsoleResponse, Display, "%s", *Line);
		}
	}
}

FString FWidgetCheck::FFinding::ToString() const
{
	FString Line = FString::Printf(TEXT("ui.check: %s: %s: %s"), *Kind, *Path, *What);
	if (!Waived.IsEmpty())
	{
		Line += FString::Printf(TEXT(" (waived: %s)"), *Waived);
	}
	return Line;
}

TArray<FString> FWidgetCheck::FReport::Lines() const
{
	TArray<FString> Out;
	if (!Error.IsEmpty())
	{
		Out.Add(FString::Printf(TEXT("ui.check: %s"), *Error));
		return Out;
	}
	for (const FFinding& Finding : Findings)
	{
		Out.Add(Finding.ToString());
	}
	FString Summary = FString::Printf(TEXT("ui.check: %d finding%s"), Count(), Count() == 1 ? "" : "s");
	if (Waived > 0)
	{
		Summary += FString::Printf(TEXT(" (%d waived)"), Waived);
	}
	Out.Add(Summary + FString::Printf(TEXT(" in %d widgets, %d texts"), Widgets, Texts));
	return Out;
}

FWidgetCheck::FReport FWidgetCheck::Run(const FString& Path)
{
	FReport Report;
	FWidgetViewport& Viewport = FWidgetViewport::Get();
	const UWidget* Scope = nullptr;
	if (!Path.IsEmpty())
	{
		const AwWidgetPath::FResolved Resolved = AwWidgetPath::Resolve(Path);
		if (!Resolved.Widget)
		{
			Report.Error = Resolved.Error;
			return Report;
		}
		Scope = Resolved.Widget;
	}
	Viewport.RunLayoutPass();
	const TArray<FWidgetViewport::FEntry> Entries = Viewport.GetEntries();
	TArray<const UWidget*> Roots;
	for (const FWidgetViewport::FEntry& Entry : Entries)
	{
		Roots.Add(Entry.Widget.Get());
	}
	const FVector2D Size = Viewport.GetViewportGeometry().GetAbsoluteSize();
	const int32 Width = int32(std::lround(Size.X));
	const int32 Height = int32(std::lround(Size.Y));
	FPaintLog Log;
	TArray<uint32> Pixels;
	TArray<uint32> Under;
	const FWidgetPainter::FResult Painted = FWidgetPainter::PaintForCheck(Roots, Width, Height, Log, Pixels, Under);
	if (!Painted.bWritten)
	{
		Report.Error = Painted.Error;
		return Report;
	}
	FChecker Checker(Log, Pixels, Under, Width, Height, Scope);
	Checker.Run(Report.Findings);
	CheckLoads(Entries, Scope, Checker.GetFirstJudgedRoot(), Report.Findings);
	for (const FFinding& Finding : Report.Findings)
	{
		Report.Waived += Finding.Waived.IsEmpty() ? 0 : 1;
	}
	for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
	{
		Report.Widgets += !Scope || FChecker::IsWithin(Entry.Widget, Scope) ? 1 : 0;
	}
	for (const FPaintLog::FTextEntry& Text : Log.Texts)
	{
		Report.Texts += !Scope || FChecker::IsWithin(Log.Widgets[Text.Entry].Widget, Scope) ? 1 : 0;
	}
	return Report;
}

void FWidgetCheck::RegisterConsoleCommands()
{
	static const bool bRegistered = []() {
		FLoadFailures::Get();
		return AwConsole::RegisterAtStartup(TEXT("ui.check"),
			TEXT("ui.check [widget path]: lays out and paints the viewport (or checks one tree) and prints each finding with its "
				 "widget path: clipped, wrapped, text-over-text, covered, picture-over-text, contrast, no-area, unreachable, "
				 "outside, backdrop, missing-picture, missing-string, missing-glyph, load-failed, over-tree, see-through, off-centre, "
				 "flush, outside-window, misplaced, cut, small, blank-close, empty-value, bare-count, uncaptioned, empty-popup, "
				 "identifier, count-noun, flat-picture, untranslated, english, waiver; then \"ui.check: N "
				 "findings\". A layout waives a finding by design on the widget: \"CheckWaivers\": [{\"Kind\": \"clipped\", "
				 "\"Reason\": \"...\"}] (a widget that covers texts of another tree by design waives \"covered\" on itself)"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&CheckCommand));
	}();
	(void)bRegistered;
}
