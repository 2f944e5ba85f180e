/*
 * Checks how culture names are canonicalized, how a culture switch is announced, how the choice is
 * kept in the user settings and how the list of localized cultures is built. The object from
 * FInternationalization::Get() and the Kismet library calls work on the same current culture, so a
 * switch made through one is visible through the other. The tests count on starting in "en", with
 * no saved culture and no localization folders.
 */
#include "TextTestFixture.h"

#include "Engine/Config/FileHelper.h"
#include "Engine/Text/Private/SavedCulture.h"

namespace
{
	class InternationalizationTest : public FTextTestBase
	{
	};
}

TEST_F(InternationalizationTest, CultureNamesAreCanonicalOrRefused)
{
	struct FCase
	{
		const char* Name;
		const char* Canonical;
	};
	// An empty Canonical means the name is refused. Accepted names lose outer blanks, may use
	// either separator and get their case subtag by subtag: "zh_Hant" becomes "zh-Hant" and
	// "pt-br" becomes "pt-BR".
	const FCase Cases[] = {
		{"en", "en"},
		{"EN", "en"},
		{"ko", "ko"},
		{"zh-hans", "zh-Hans"},
		{"zh_Hant", "zh-Hant"},
		{"pt-br", "pt-BR"},
		{" ja ", "ja"},
		{"xx", ""},
		{"", ""},
		{"en-", ""},
		{"not a culture", ""},
		{"../../etc", ""},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(*FInternationalization::CanonicalizeCultureName(Case.Name), Case.Canonical) << Case.Name;
	}
	// The game's fourteen cultures.
	for (const char* Code : {"ko", "en", "id", "zh-Hans", "zh-Hant", "tr", "vi", "th", "es", "pt", "fr", "de", "it", "ja"})
	{
		EXPECT_TRUE(FInternationalization::IsCultureKnown(Code)) << Code;
		EXPECT_STREQ(*FInternationalization::CanonicalizeCultureName(Code), Code);
	}

	// Each step drops the last subtag, so the most specific name comes first and lookups can fall
	// back from it.
	const TArray<FString> Chain = FInternationalization::GetPrioritizedCultureNames("zh-Hans-CN");
	ASSERT_EQ(Chain.Num(), 3);
	EXPECT_STREQ(*Chain[0], "zh-Hans-CN");
	EXPECT_STREQ(*Chain[1], "zh-Hans");
	EXPECT_STREQ(*Chain[2], "zh");
	EXPECT_STREQ(*FInternationalization::GetCultureDisplayName("ko"), "한국어");
	EXPECT_STREQ(*FInternationalization::GetCultureDisplayName("ko", false), "Korean");
}

TEST_F(InternationalizationTest, SettingTheCultureBroadcastsOnlyChanges)
{
	FInternationalization& I18n = FInternationalization::Get();
	EXPECT_STREQ(*I18n.GetCurrentCultureName(), "en");
	int32 Calls = 0;
	FString SeenDuringCall;
	// The lambda captures locals by reference, so it has to be removed before they go out of
	// scope. Reading the name inside the call shows that the new culture is already in place when
	// listeners run.
	const FDelegateHandle Handle = I18n.OnCultureChanged().AddLambda([&]()
		{
			++Calls;
			SeenDuringCall = I18n.GetCurrentCultureName();
		});
	const uint32 Revision = I18n.GetCultureRevision();

	EXPECT_TRUE(I18n.SetCurrentCulture("zh-hans"));
	EXPECT_EQ(Calls, 1);
	EXPECT_STREQ(*SeenDuringCall, "zh-Hans");
	EXPECT_STREQ(*UKismetInternationalizationLibrary::GetCurrentCulture(), "zh-Hans");
	EXPECT_NE(I18n.GetCultureRevision(), Revision);

	// The same culture again, in any spelling, changes nothing.
	EXPECT_TRUE(I18n.SetCurrentCulture("ZH-HANS"));
	EXPECT_EQ(Calls, 1);
	// An unknown culture is refused and leaves the current one.
	EXPECT_FALSE(I18n.SetCurrentCulture("xx"));
	// The save flag does not change the outcome: an empty name is refused with it too.
	EXPECT_FALSE(UKismetInternationalizationLibrary::SetCurrentCulture("", true));
	EXPECT_EQ(Calls, 1);
	EXPECT_STREQ(*I18n.GetCurrentCultureName(), "zh-Hans");

	EXPECT_TRUE(UKismetInternationalizationLibrary::SetCurrentCulture("ko"));
	EXPECT_EQ(Calls, 2);
	I18n.OnCultureChanged().Remove(Handle);
	EXPECT_TRUE(I18n.SetCurrentCulture("en"));
	EXPECT_EQ(Calls, 2);
}

TEST_F(InternationalizationTest, ASavedCultureSurvivesInTheUserSettings)
{
	FString Saved;
	EXPECT_FALSE(AwText::LoadSavedCulture(Saved));
	// Not saved without the flag.
	ASSERT_TRUE(UKismetInternationalizationLibrary::SetCurrentCulture("ja", false));
	EXPECT_FALSE(AwText::LoadSavedCulture(Saved));

	// Other settings in the file are kept.
	const FString File = FPaths::Combine(FPaths::GeneratedConfigDir(), FString("GameUserSettings.ini"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString("[ScalabilityGroups]\nsg.ResolutionQuality=80\n[Internationalization]\nCulture=fr\nOther=1\n"), File));
	// The file was written behind the config cache, so the cache is dropped to make the next load
	// read the file.
	GConfig->Reset();
	ASSERT_TRUE(AwText::LoadSavedCulture(Saved));
	EXPECT_STREQ(*Saved, "fr");

	ASSERT_TRUE(UKismetInternationalizationLibrary::SetCurrentCulture("zh_hant", true));
	ASSERT_TRUE(AwText::LoadSavedCulture(Saved));
	EXPECT_STREQ(*Saved, "zh-Hant");
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, File));
	EXPECT_TRUE(Text.Contains("sg.ResolutionQuality=80"));
	EXPECT_TRUE(Text.Contains("Other=1"));
	// The old value has to be replaced, not joined by a second Culture line.
	EXPECT_FALSE(Text.Contains("Culture=fr"));

	// The next start applies it; an unknown saved name is ignored.
	GConfig->Reset();
	// Clearing both the config and the culture state imitates a restart, so "zh-Hant" can only
	// come from the file. The later check for "xx" resets only the config, which is why "zh-Hant"
	// is still current there.
	FInternationalization::Get().ResetForTests();
	EXPECT_TRUE(FInternationalization::Get().ApplySavedCulture());
	EXPECT_STREQ(*FInternationalization::Get().GetCurrentCultureName(), "zh-Hant");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString("[Internationalization]\nCulture=xx\n"), File));
	GConfig->Reset();
	EXPECT_FALSE(FInternationalization::Get().ApplySavedCulture());
	EXPECT_STREQ(*FInternationalization::Get().GetCurrentCultureName(), "zh-Hant");
}

TEST_F(InternationalizationTest, LocalizedCulturesComeFromTheContentFolders)
{
	TArray<FString> Cultures = UKismetInternationalizationLibrary::GetLocalizedCultures();
	// With no localization folder at all, "en" is still listed.
	ASSERT_EQ(Cultures.Num(), 1);
	EXPECT_STREQ(*Cultures[0], "en");

	WriteContent("Localization/ko/StringTables/A.csv", "Key,SourceString\n");
	WriteContent("Localization/zh-hans/StringTables/A.csv", "Key,SourceString\n");
	WriteContent("Localization/en/StringTables/A.csv", "Key,SourceString\n");
	WriteContent("Localization/NotACulture/A.csv", "Key,SourceString\n");
	WriteContent("Localization/readme.txt", "not a folder");
	Cultures = FInternationalization::Get().GetLocalizedCultureNames();
	// Five files give three cultures: "en" is not listed twice, "zh-hans" is reported in canonical
	// form, and the unknown folder and the plain file are left out.
	ASSERT_EQ(Cultures.Num(), 3);
	EXPECT_STREQ(*Cultures[0], "en");
	EXPECT_STREQ(*Cultures[1], "ko");
	EXPECT_STREQ(*Cultures[2], "zh-Hans");
}
