// The buff and crowd-control looks of the game's own DataTables (DT_CharacterBuff, DT_Mesmerized):
// each active type or state shows its row's effect once, at its socket, released when it ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "CharacterComponentTestHost.h"
#include "Support/SourceTree.h"
#include "Support/TableTestFixture.h"

using namespace AwCharacterTest;

namespace
{
	// Copies the two sheets into the test's own content root before the manager starts, so the
	// expected effect paths come from the game's rows and not from rows written here.
	class CharacterSampleContentTest : public FTableTestBase
	{
	protected:
		void SetUp() override
		{
			FTableTestBase::SetUp();
			if (!AwTest::HasGameContent())
			{
				// The skip returns from SetUp at once, so Host stays null and the test body does
				// not run.
				GTEST_SKIP() << "no game content";
			}
			for (const char* Name : {"DT_CharacterBuff.json", "DT_Mesmerized.json"})
			{
				std::filesystem::copy_file(AwTest::GameContentDir() / "Tavik/Table/DataTable" / Name,
					Root / "Content/Tavik/Table/DataTable" / Name, std::filesystem::copy_options::overwrite_existing);
			}
			ASSERT_NE(StartManager(), nullptr);
			Host = NewObject<ATestHost>();
			Host->Build();
			Host->Status->SetMaxHP(FBigInteger(1000));
		}
		void TearDown() override
		{
			// TearDown also runs after a skip or a failed assertion in SetUp, when no host was
			// made.
			if (Host)
			{
				Host->MarkAsGarbage();
			}
			FTableTestBase::TearDown();
		}

		ATestHost* Host = nullptr;
	};
}

TEST_F(CharacterSampleContentTest, CrowdControlStatesShowTheirRowsEffectOnce)
{
	struct FCase
	{
		EMesmerizedState State;
		const TCHAR* Spawn;
	};
	const FCase Cases[] = {
		{EMesmerizedState::Slow, TEXT("Spawn(/Game/Tavik/FX/NS_Mes_Slow.NS_Mes_Slow,1,Head)")},
		{EMesmerizedState::Flame, TEXT("Spawn(/Game/Tavik/FX/NS_Mes_Flame.NS_Mes_Flame,0,Head)")},
		{EMesmerizedState::Freeze, TEXT("Spawn(/Game/Tavik/FX/NS_Mes_Freeze.NS_Mes_Freeze,1,Head)")},
	};
	for (const FCase& C : Cases)
	{
		// The host is shared by all cases; without this the Release of the case before would be
		// counted again.
		Host->Calls.Empty();
		FMesmerizedInfo Info;
		Info.MesState = C.State;
		Info.RemainTime = 1.0f;
		Host->Mes->SetMesmerizedState(Info);
		// Setting a state that is already running must not spawn a second effect.
		Host->Mes->SetMesmerizedState(Info);
		EXPECT_EQ(Host->Count(C.Spawn), 1) << C.Spawn;
		// One tick uses up the whole RemainTime of 1.0.
		Host->Mes->MesmerizedTick(1.0f);
		EXPECT_FALSE(Host->Mes->FindMesmerizedState(C.State));
		EXPECT_EQ(Host->Count(TEXT("Release")), 1);
	}
}

TEST_F(CharacterSampleContentTest, BuffTypesShowTheirRowsEffectWhileTheyLast)
{
	FCharacterBuffInfo Buff;
	Buff.BuffType = ECharacterBuffType::MAX_HP;
	Buff.Value = 10.0f;
	Buff.RemainTime = 1.0f;
	Host->Buffs->AddBuff(Buff, FSimpleStatus());
	Host->Buffs->AddBuff(Buff, FSimpleStatus());
	EXPECT_EQ(Host->Count(TEXT("Spawn(/Game/Tavik/FX/NS_Buff_MAX_HP.NS_Buff_MAX_HP,1,Root)")), 1);
	// A type without a row runs without an effect.
	Buff.BuffType = ECharacterBuffType::Bomb;
	Host->Buffs->AddBuff(Buff, FSimpleStatus());
	// Still only the MAX_HP spawn: neither its repeat nor Bomb logged a call.
	EXPECT_EQ(Host->Calls.Num(), 1);
	Host->Buffs->BuffState_Tick(1.0f);
	// The tick ends Bomb as well, but only MAX_HP had an effect to release.
	EXPECT_EQ(Host->Count(TEXT("Release")), 1);
	EXPECT_TRUE(Host->Buffs->GetBuffEffects().IsEmpty());
}
