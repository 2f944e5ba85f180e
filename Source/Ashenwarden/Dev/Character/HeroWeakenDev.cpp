#include "Ashenwarden/Dev/Character/HeroWeakenDev.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/World.h"
#include "Engine/Runtime/Tickable.h"

namespace
{
	AQVCharacter* RunningHero()
	{
		FEngineLoop* Loop = FEngineLoop::Get();
		UWorld* World = Loop ? Loop->GetWorld() : nullptr;
		ABattleGameMode* Battle = World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr;
		return Battle ? Battle->GetPlayerCharacter() : nullptr;
	}

	// Holds the weakening on whichever hero the running level has. The status component computes
	// the hero's figures afresh at its spawn, a level-up or a change of equipment: a figure that is
	// not the one set here last is a fresh one, and is weakened again. Health is held under the
	// percent of the maximum, so that regeneration and heals stay under it too.
	class FHeroWeakener : public FTickableGameObject
	{
	public:
		int32 Percent = 100;

		void Tick(float) override { Hold(); }
		bool IsTickable() const override { return Percent < 100; }
		TStatId GetStatId() const override { return TStatId(); }

		// Weakens the running hero now; false when the running level has none.
		bool Hold()
		{
			AQVCharacter* Hero = RunningHero();
			UCharacterStatusComponent* Status = Hero ? Hero->GetCharacterStatus() : nullptr;
			if (!Status)
			{
				return false;
			}
			if (Hero != HeldHero.Get())
			{
				HeldHero = Hero;
				bHeld = false;
			}
			const double Factor = double(Percent) / 100.0;
			const QVUnitInt& Attack = Status->GetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER);
			if (!bHeld || Attack != HeldAttack)
			{
				HeldAttack = Attack * Factor;
				Status->SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, HeldAttack);
			}
			const QVUnitInt& Magic = Status->GetBasicStatDmgType(EBasicStatDmgType::MAGIC_POWER);
			if (!bHeld || Magic != HeldMagic)
			{
				HeldMagic = Magic * Factor;
				Status->SetBasicStatDmgType(EBasicStatDmgType::MAGIC_POWER, HeldMagic);
			}
			bHeld = true;
			const FBigInteger& MaxHP = Status->GetMaxHP(false);
			const FBigInteger Cap = MaxHP * FBigInteger(int64(Percent)) / FBigInteger(int64(100));
			if (!MaxHP.isZero() && !Cap.isZero() && Status->GetCurrentHP() > Cap)
			{
				Status->SetCurrentHP(Cap);
			}
			return true;
		}

		// Gives the held hero its own figures back: they are computed afresh, and the health the hold
		// took is given back in the same proportion.
		AQVCharacter* Release(int32 HeldPercent)
		{
			AQVCharacter* Hero = HeldHero.Get();
			HeldHero = nullptr;
			bHeld = false;
			if (UCharacterStatusComponent* Status = Hero ? Hero->GetCharacterStatus() : nullptr)
			{
				const FBigInteger Health = Status->GetCurrentHP();
				Status->SetCharacterStats();
				Status->RefreshStats();
				FBigInteger Back = Health * FBigInteger(int64(100)) / FBigInteger(int64(FMath::Max(HeldPercent, 1)));
				if (Back > Status->GetMaxHP(false))
				{
					Back = Status->GetMaxHP(false);
				}
				if (!Health.isZero())
				{
					Status->SetCurrentHP(Back);
				}
			}
			return Hero;
		}

	private:
		TWeakObjectPtr<AQVCharacter> HeldHero;
		bool bHeld = false;
		QVUnitInt HeldAttack;
		QVUnitInt HeldMagic;
	};

	FHeroWeakener& Weakener()
	{
		// Reachable for the rest of the program, so that it outlives every level and the tick list.
		static FHeroWeakener* Instance = new FHeroWeakener;
		return *Instance;
	}

	FString Figures(const AQVCharacter* Hero)
	{
		const UCharacterStatusComponent* Status = Hero ? Hero->GetCharacterStatus() : nullptr;
		if (!Status)
		{
			return TEXT("no hero in the running level yet");
		}
		return FString::Printf(TEXT("attack %s, magic %s, health %s of %s"),
			*Status->GetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER).ToString(ENumberViewType::None),
			*Status->GetBasicStatDmgType(EBasicStatDmgType::MAGIC_POWER).ToString(ENumberViewType::None), *Status->GetCurrentHP().ToString(),
			*Status->GetMaxHP(false).ToString());
	}
}

const TCHAR* const AwHeroWeakenDev::WeakenHelp = TEXT("qv.Dev.Weaken <percent 1-99 | off>: holds the hero's attack power, magic power and health at that "
													 "percent of its own figures, for the hero of every level until off (the record is not changed)");

int32 AwHeroWeakenDev::GetPercent()
{
	return Weakener().Percent;
}

void AwHeroWeakenDev::WeakenCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report)
{
	FHeroWeakener& Held = Weakener();
	if (Args.Num() < 1)
	{
		Report(Held.Percent < 100 ? FString::Printf(TEXT("the hero is held at %d%%: %s"), Held.Percent, *Figures(RunningHero()))
								  : FString::Printf(TEXT("the hero is not weakened: %s"), *Figures(RunningHero())));
		return;
	}
	const FString& Arg = Args[0];
	const bool bOff = Arg.Equals(TEXT("off"), ESearchCase::IgnoreCase) || Arg == TEXT("100");
	const int32 Percent = bOff ? 100 : (Arg.IsNumeric() ? FCString::Atoi(*Arg) : 0);
	if (!bOff && (Percent < 1 || Percent > 99))
	{
		Report(FString::Printf(TEXT("refused: %s is no percent from 1 to 99 (usage: %s)"), *Arg, WeakenHelp));
		return;
	}
	if (bOff)
	{
		if (Held.Percent >= 100)
		{
			Report(FString::Printf(TEXT("the hero was not weakened: %s"), *Figures(RunningHero())));
			return;
		}
		const int32 Before = Held.Percent;
		Held.Percent = 100;
		const FString Weak = Figures(RunningHero());
		AQVCharacter* Hero = Held.Release(Before);
		Report(FString::Printf(TEXT("off: the hero held at %d%% (%s) has its own figures again: %s"), Before, *Weak,
			Hero ? *Figures(Hero) : *Figures(RunningHero())));
		return;
	}
	if (Held.Percent < 100)
	{
		// A new percent applies to the hero's own figures, not to the weakened ones.
		Held.Release(Held.Percent);
	}
	const FString Own = Figures(RunningHero());
	Held.Percent = Percent;
	const bool bNow = Held.Hold();
	Report(FString::Printf(TEXT("the hero held at %d%% of its attack, magic and health until qv.Dev.Weaken off: %s -> %s"), Percent, *Own,
		bNow ? *Figures(RunningHero()) : TEXT("from the next hero a level spawns")));
}
