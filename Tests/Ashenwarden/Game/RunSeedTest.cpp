// The run's seed as the settings give it: a whole number seeds the run, anything else leaves the
// clock to seed it.
#include <gtest/gtest.h>

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Engine/Config/ConfigCacheIni.h"

namespace
{
	struct FSeedCase
	{
		const TCHAR* Text;
		bool bSet;
		// Compared only when bSet is true; the 0 in the refused cases is a filler.
		int32 Value;
	};

	class RunSeedTest : public testing::TestWithParam<FSeedCase>
	{
	protected:
		// An empty override reads as no seed, as the empty case below shows, so no case's number
		// stays behind for later tests.
		void TearDown() override { GConfig->AddOverride(FString(), UQVGameInstance::SeedSection, TEXT("Seed"), FString()); }
	};

	TEST_P(RunSeedTest, ReadsAWholeNumberOrNothing)
	{
		const FSeedCase& Case = GetParam();
		GConfig->AddOverride(FString(), UQVGameInstance::SeedSection, TEXT("Seed"), Case.Text);
		const TOptional<int32> Seed = UQVGameInstance::ReadRunSeed();
		// Fatal, so that GetValue is not reached on an unset seed.
		ASSERT_EQ(Seed.IsSet(), Case.bSet) << *FString(Case.Text);
		if (Case.bSet)
		{
			EXPECT_EQ(Seed.GetValue(), Case.Value);
		}
	}

	// Blanks around the digits are accepted, but 12x and 1.5 are refused whole, not cut to 12 or
	// 1. 2147483647 is the largest seed, and one more is refused, not wrapped.
	INSTANTIATE_TEST_SUITE_P(Settings, RunSeedTest,
		testing::Values(FSeedCase{TEXT("42"), true, 42}, FSeedCase{TEXT(" 7 "), true, 7}, FSeedCase{TEXT("-2147483648"), true, MIN_int32},
			FSeedCase{TEXT("2147483647"), true, MAX_int32}, FSeedCase{TEXT("0"), true, 0}, FSeedCase{TEXT(""), false, 0},
			FSeedCase{TEXT("   "), false, 0}, FSeedCase{TEXT("abc"), false, 0}, FSeedCase{TEXT("12x"), false, 0},
			FSeedCase{TEXT("2147483648"), false, 0}, FSeedCase{TEXT("99999999999999999999"), false, 0}, FSeedCase{TEXT("1.5"), false, 0}));
}
