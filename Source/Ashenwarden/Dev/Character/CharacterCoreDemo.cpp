/*
 * Runs one buff and one crowd-control state on a stand-alone character that belongs to no world,
 * and reports how its figures change over time. BuffCommand checks the input and finds the buff's
 * row, builds an ADemoCharacter with real status, buff and crowd-control components, and ticks
 * those components itself. The components reach the character through the IQVCharacterHost
 * overrides, which store values or change its HP. Describe turns the whole state into one string,
 * and comparing these strings decides when a new line is reported.
 */
#include "Ashenwarden/Dev/Character/CharacterCoreDemo.h"

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterHost.h"
#include "Ashenwarden/Table/CharacterBuffTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Object/Enum.h"

namespace
{
	template <typename E>
	FString EnumName(E Value)
	{
		return StaticEnum<E>()->GetNameStringByValue(int64(Value));
	}

	// Exists to set the base class's members from fixed figures instead of from character data:
	// 10000 HP, attack 500 and attack speed 1.
	class UDemoStatus : public UCharacterStatusComponent
	{
		AW_CLASS(UDemoStatus, UCharacterStatusComponent)

	public:
		void Setup(IQVCharacterHost* Host)
		{
			OwnerCharacter_ = Host;
			MaxHP_ = FBigInteger(10000);
			SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, 1.0);
			SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt::FromInt64(500));
			ResetCurrentHP();
		}
	};

	// The test character: takes entry damage as the causer's magic damage times the weight.
	class ADemoCharacter : public AActor, public IQVCharacterHost
	{
		AW_CLASS(ADemoCharacter, AActor)

	public:
		UDemoStatus* Status = nullptr;
		UCharacterBuffSystemComponent* Buffs = nullptr;
		UCharacterMesEffectComponent* Mes = nullptr;
		FQVCharacterDeathEvent DeathEvent;
		ECharState State = ECharState::CS_Stand;
		float PlayRate = 1.0f;
		float Scale = 1.0f;
		TFunction<void(const FString&)> Report;

		UCharacterStatusComponent* GetCharacterStatus() override { return Status; }
		UCharacterBuffSystemComponent* GetBuffSystem() override { return Buffs; }
		FQVCharacterDeathEvent* GetDeathEvent() override { return &DeathEvent; }
		// Death is derived from the HP and not stored, and a character without a status component
		// counts as alive.
		bool IsDead() const override { return Status && Status->CurrentHP_IsZero(); }
		ECharacterCategory GetCharacterCategory() const override { return ECharacterCategory::Monster; }
		int32 GetTeamID() const override { return 99; }
		ECharState GetState() const override { return State; }
		void SetState(ECharState NewState, int32) override { State = NewState; }
		void SetStateStand() override { State = ECharState::CS_Stand; }
		void SetAnimaPlayRate(float Rate) override { PlayRate = Rate; }
		void SetActorUniformScale(float InScale) override { Scale = InScale; }
		void TakeEntryDamage(const FHitParam& Hit) override
		{
			// No defence is applied: the causer's magic damage of 1000 with a weight of 0.1 takes
			// 100 HP.
			const QVUnitInt Amount = Hit.AttackerStatus.MagicDamage * double(Hit.HitData.DamageWeight);
			Status->SubCurrentHP(FBigInteger(Amount));
		}
		void TakeFlatDamage(const QVUnitInt& Amount, EDamageType) override { Status->SubCurrentHP(FBigInteger(Amount)); }
		// There is nobody around to hit, so the area effects only report their figures. Both call
		// Report without a check, so it must be assigned before the components run.
		void StrikeEnemiesAround(float Radius, const FHitParam& Hit) override
		{
			Report(FString::Printf(TEXT("aura strikes within %.0f at weight %.2f"), Radius, Hit.HitData.DamageWeight));
		}
		void ApplyInstanceDamageAround(FName Key, const FSimpleStatus&, float Factor) override
		{
			Report(FString::Printf(TEXT("instant damage %s at factor %.2f"), *Key.ToString(), Factor));
		}
	};

	// Needs all three components to be set. Any figure added here also becomes a trigger for a new
	// line in the tick loop.
	FString Describe(const ADemoCharacter& C)
	{
		FString Buffs;
		for (const FBuffContainer& B : C.Buffs->GetBuffList())
		{
			// A buff container can lack an active entry; its value is then shown as 0.
			const FCharacterBuffInfo* Active = B.GetActiveBuffInfo();
			Buffs += FString::Printf(TEXT("%s%s=%.0f"), Buffs.IsEmpty() ? TEXT("") : TEXT(","), *EnumName(B.BuffType),
				Active ? Active->Value : 0.0f);
		}
		FString States;
		for (const FMesContainer& M : C.Mes->GetMesmerizedInfoList())
		{
			States += FString::Printf(TEXT("%s%s"), States.IsEmpty() ? TEXT("") : TEXT(","), *EnumName(M.MesState));
		}
		return FString::Printf(TEXT("HP %s/%s attack %lld speed %.2f scale %.2f state %s buffs [%s] cc [%s]"), *C.Status->GetCurrentHP().ToString(),
			*C.Status->GetMaxHP(false).ToString(), (long long)C.Status->GetAttackDamage(false).GetInt64(), C.Status->GetAttackSpeed(false), C.Scale,
			*EnumName(C.State), *Buffs, *States);
	}
}

const TCHAR* const AwCharacterCoreDemo::BuffHelp =
	TEXT("Applies a buff of the buff table and a crowd-control state to a test character and reports its figures: <buff id> <seconds> [state]");

void AwCharacterCoreDemo::BuffCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (Args.Num() < 2 || !Args[0].IsNumeric() || !Args[1].IsNumeric())
	{
		Report(FString(BuffHelp));
		return;
	}
	const int32 BuffID = FCString::Atoi(*Args[0]);
	const float Seconds = FMath::Clamp(FCString::Atof(*Args[1]), 0.0f, 600.0f);
	// The table is looked up by class, and each step may yield null. Every such case ends in the
	// same message as an unknown id, because Row stays null.
	UQVTableBase* const* Found = Tables ? Tables->GetTablesByClass().Find(UCharacterBuffTable::StaticClass()) : nullptr;
	const UCharacterBuffTable* BuffTable = Found ? Cast<UCharacterBuffTable>(*Found) : nullptr;
	const FCharacterBuffRow* Row = nullptr;
	if (BuffTable)
	{
		// The rows are searched by their ID field rather than by the map's key. The loop does not
		// stop at a match, so the last one would win among duplicates.
		for (const auto& Pair : BuffTable->Tables)
		{
			if (Pair.Value.ID == BuffID)
			{
				Row = &Pair.Value;
			}
		}
	}
	if (!Row)
	{
		Report(FString::Printf(TEXT("no buff %d in the buff table"), BuffID));
		return;
	}
	// Used when no third argument is given. A name that is not in the enum ends the command before
	// any object is created.
	EMesmerizedState State = EMesmerizedState::Flame;
	if (Args.Num() >= 3)
	{
		const int64 Value = StaticEnum<EMesmerizedState>()->GetValueByNameString(Args[2]);
		if (Value == INDEX_NONE)
		{
			Report(FString::Printf(TEXT("no crowd-control state %s"), *Args[2]));
			return;
		}
		State = EMesmerizedState(Value);
	}

	ADemoCharacter* C = NewObject<ADemoCharacter>();
	// The report function and all three components are in place before any of them is initialised,
	// since initialisation receives the character and may ask it for the others.
	C->Report = Report;
	C->Status = NewObject<UDemoStatus>(C);
	C->Buffs = NewObject<UCharacterBuffSystemComponent>(C);
	C->Mes = NewObject<UCharacterMesEffectComponent>(C);
	C->Status->Setup(C);
	C->Buffs->InitData(C);
	C->Mes->InitMesEffect(C);
	Report(FString::Printf(TEXT("start: %s"), *Describe(*C)));

	FCharacterBuffInfo Buff;
	Buff.BuffType = Row->BuffType;
	Buff.RemainTime = Seconds;
	// A row without values still gives a visible buff, with 50 as its value.
	Buff.Value = Row->BuffValues.Num() > 0 ? Row->BuffValues[0] : 50.0f;
	Buff.Count = 2;
	FSimpleStatus Causer;
	Causer.MagicDamage = QVUnitInt::FromInt64(1000);
	C->Buffs->AddBuff(Buff, Causer);
	Report(FString::Printf(TEXT("buff %d (%s, value %.0f, %.1f s): %s"), BuffID, *EnumName(Row->BuffType), Buff.Value, Seconds,
		*Describe(*C)));

	// The state lasts as long as the buff and carries the same causer figures, so both run out
	// together and their effects can be compared.
	FMesmerizedInfo Mes;
	Mes.MesState = State;
	Mes.RemainTime = Seconds;
	Mes.Value = 30.0f;
	Mes.Damage = 10.0f;
	Mes.TimeInterval = 1.0f;
	Mes.CauserStatus = Causer;
	C->Mes->SetMesmerizedState(Mes);
	FString Last = Describe(*C);
	Report(FString::Printf(TEXT("%s for %.1f s: %s"), *EnumName(State), Seconds, *Last));

	const float Step = 0.25f;
	// Runs one second past the end, so that the expiry of both effects shows up. For 2 seconds T
	// goes from 0.25 to 3.0 in 12 steps; the small tolerance keeps rounding from dropping the last
	// one.
	for (float T = Step; T <= Seconds + 1.0f + 1e-4f; T += Step)
	{
		// No world ticks these components, so the loop does it and respects their tick switch as
		// the engine would. A component that has switched itself off is left alone, which the
		// closing line then shows.
		if (C->Buffs->IsComponentTickEnabled())
		{
			C->Buffs->TickComponent(Step, LEVELTICK_All, nullptr);
		}
		if (C->Mes->IsComponentTickEnabled())
		{
			C->Mes->TickComponent(Step, LEVELTICK_All, nullptr);
		}
		const FString Now = Describe(*C);
		// Steps that change nothing are left out. Differences smaller than the printed precision
		// count as no change, because the text is compared and not the values.
		if (Now != Last)
		{
			Report(FString::Printf(TEXT("t=%.2f: %s"), T, *Now));
			Last = Now;
		}
	}
	Report(FString::Printf(TEXT("end: buff tick %s, cc tick %s"), C->Buffs->IsComponentTickEnabled() ? TEXT("on") : TEXT("off"),
		C->Mes->IsComponentTickEnabled() ? TEXT("on") : TEXT("off")));
	// The components clear their data while the character they refer to is still valid; only then
	// is it given up for collection.
	C->Buffs->ClearData();
	C->Mes->ClearData();
	C->MarkAsGarbage();
}
