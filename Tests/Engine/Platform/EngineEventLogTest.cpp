#include <gtest/gtest.h>

#include <deque>

#include "Engine/Platform/EngineEventLog.h"

namespace
{
	FString DescribePair(const FEngineEventArgs& Args)
	{
		return FString::Printf(TEXT("%s=%g/%.3f"), *Args.Name.ToString(), Args.Numbers[0], Args.Numbers[1]);
	}

	struct FEventLogTest : ::testing::Test
	{
		void SetUp() override { FEngineEventLog::Get().Clear(); }
		void TearDown() override
		{
			FEngineEventLog::Get().Clear();
			FEngineEventLog::Get().SetFrame(0);
		}
	};
}

// A deferred entry reads back as the entry made from its text at once: category, subject, detail
// and the frame of the call, in order among plain entries, counted and filtered alike.
TEST_F(FEventLogTest, DeferredEntriesReadBackAsTheirTextWouldBe)
{
	FEngineEventLog& Log = FEngineEventLog::Get();
	FEngineEventArgs Args;
	Args.Name = FName(TEXT("Dissolve"));
	Args.Numbers[0] = 0.25;
	Args.Numbers[1] = 1.0 / 3.0;
	Log.SetFrame(7);
	Log.Add(TEXT("Sound2D"), TEXT("UI_BtnClick"));
	Log.AddDeferred(TEXT("Material.Scalar"), FName(TEXT("MID_Hero")), &DescribePair, Args);
	Args.Numbers[0] = -2.0; // the stored entry keeps the values it was given
	Log.SetFrame(8);
	Log.Add(TEXT("Material.Scalar"), TEXT("MID_Hero"), DescribePair(Args));

	const TArray<FEngineEvent> Events = Log.GetEvents();
	ASSERT_EQ(Events.Num(), 3);
	EXPECT_EQ(Events[1].Category, FString(TEXT("Material.Scalar")));
	EXPECT_EQ(Events[1].Subject, FString(TEXT("MID_Hero")));
	EXPECT_EQ(Events[1].Detail, FString(TEXT("Dissolve=0.25/0.333")));
	EXPECT_EQ(Events[1].Frame, 7u);
	EXPECT_EQ(Events[2].Detail, FString(TEXT("Dissolve=-2/0.333")));
	EXPECT_EQ(Events[2].Frame, 8u);
	EXPECT_EQ(Log.Count(TEXT("Material.Scalar")), 2);
	EXPECT_EQ(Log.Count(TEXT("Sound2D")), 1);
	const TArray<FEngineEvent> Scalars = Log.GetEvents(TEXT("Material.Scalar"));
	ASSERT_EQ(Scalars.Num(), 2);
	EXPECT_EQ(Scalars[0].Detail, Events[1].Detail);
}

// At the cap the oldest half goes, deferred or not, and the rest keep their order: checked
// against a plain list through two drops (the second one wraps the log's storage round, and its
// slots are taken again by entries of the other kind).
TEST_F(FEventLogTest, TheCapDropsTheOldestHalf)
{
	FEngineEventLog& Log = FEngineEventLog::Get();
	std::deque<int32> Expected;
	FEngineEventArgs Args;
	int32 Next = 0;
	const auto AddUpTo = [&](int32 End) {
		for (; Next < End; ++Next)
		{
			if (int32(Expected.size()) >= FEngineEventLog::MaxEntries)
			{
				Expected.erase(Expected.begin(), Expected.begin() + FEngineEventLog::MaxEntries / 2);
			}
			Expected.push_back(Next);
			Args.Numbers[0] = double(Next);
			if (Next % 3 == 0)
			{
				Log.AddDeferred(TEXT("N"), NAME_None, &DescribePair, Args);
			}
			else
			{
				Log.Add(TEXT("N"), TEXT("None"), DescribePair(Args));
			}
		}
	};
	const auto Check = [&]() {
		const TArray<FEngineEvent> Events = Log.GetEvents();
		ASSERT_EQ(Events.Num(), int32(Expected.size()));
		for (int32 Index = 0; Index < Events.Num(); Index += 997)
		{
			Args.Numbers[0] = double(Expected[size_t(Index)]);
			EXPECT_EQ(Events[Index].Detail, DescribePair(Args)) << Index;
			EXPECT_EQ(Events[Index].Subject, FString(TEXT("None")));
		}
		ASSERT_FALSE(Events.IsEmpty());
		Args.Numbers[0] = double(Expected.back());
		EXPECT_EQ(Events.Last().Detail, DescribePair(Args));
	};
	const int32 Max = FEngineEventLog::MaxEntries;
	AddUpTo(Max);
	Check();
	AddUpTo(Max + 1);
	Check();
	AddUpTo(2 * Max + 7);
	Check();
	Log.Clear();
	Expected.clear();
	EXPECT_EQ(Log.Num(), 0);
	AddUpTo(Next + 3);
	Check();
}

// Entries of every shape read back as they were written: empty and long texts (one longer than
// the log's blocks of storage among short ones), and deferred values whose last numbers are 0, -0
// or set, with a 0 between set ones.
TEST_F(FEventLogTest, EveryShapeOfEntryReadsBackAsWritten)
{
	FEngineEventLog& Log = FEngineEventLog::Get();
	const auto DescribeAll = [](const FEngineEventArgs& Args)
	{
		return FString::Printf(TEXT("%s %g %g %g %g"), *Args.Name.ToString(), Args.Numbers[0], Args.Numbers[1], Args.Numbers[2], Args.Numbers[3]);
	};
	struct FCase
	{
		const char* Category;
		FString Subject;
		FString Detail;
		double Numbers[4];
		bool bDeferred;
	};
	const FString Long = FString::ChrN(200 * 1024, 'x') + TEXT("end");
	const FCase Cases[] = {
		{"Sound2D", TEXT("UI_BtnClick"), TEXT("Volume=1 Pitch=1 Start=0"), {}, false},
		{"Empty", FString(), FString(), {}, false},
		{"Long", TEXT("Subject"), Long, {}, false},
		{"Short", TEXT("After"), TEXT("the long one"), {}, false},
		{"Deferred.None", TEXT("MID_A"), TEXT("Opacity 0 0 0 0"), {0.0, 0.0, 0.0, 0.0}, true},
		{"Deferred.One", TEXT("MID_B"), TEXT("Opacity 0.5 0 0 0"), {0.5, 0.0, 0.0, 0.0}, true},
		{"Deferred.Gap", TEXT("MID_C"), TEXT("Opacity 1 0 0 2"), {1.0, 0.0, 0.0, 2.0}, true},
		{"Deferred.NegativeZero", TEXT("MID_D"), TEXT("Opacity 3 -0 0 -0"), {3.0, -0.0, 0.0, -0.0}, true},
	};
	Log.SetFrame(41);
	for (const FCase& Case : Cases)
	{
		if (Case.bDeferred)
		{
			FEngineEventArgs Args;
			Args.Name = FName(TEXT("Opacity"));
			std::copy(std::begin(Case.Numbers), std::end(Case.Numbers), std::begin(Args.Numbers));
			Log.AddDeferred(Case.Category, FName(*Case.Subject), +DescribeAll, Args);
		}
		else
		{
			Log.Add(Case.Category, Case.Subject, Case.Detail);
		}
	}
	const TArray<FEngineEvent> Events = Log.GetEvents();
	ASSERT_EQ(Events.Num(), int32(std::size(Cases)));
	for (int32 Index = 0; Index < Events.Num(); ++Index)
	{
		const FCase& Case = Cases[Index];
		EXPECT_EQ(Events[Index].Category.View(), std::string_view(Case.Category)) << Index;
		EXPECT_EQ(Events[Index].Subject.View(), Case.Subject.View()) << Index;
		EXPECT_EQ(Events[Index].Detail.View(), Case.Detail.View()) << Index;
		EXPECT_EQ(Events[Index].Frame, 41u) << Index;
	}
	EXPECT_EQ(Log.Count(TEXT("long")), 1);
	ASSERT_EQ(Log.GetEvents(TEXT("Short")).Num(), 1);
	EXPECT_EQ(Log.GetEvents(TEXT("Short"))[0].Detail, FString(TEXT("the long one")));
}
