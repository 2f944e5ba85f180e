// AQVSPCharacter: a hero's shadow. A player-side skill character of the category ShadowPlayer that
// borrows its hero's stats (USPStatusComponent), shows up at the hero's place, performs one attack
// (a skill montage or the core's default attack) and vanishes again until at least ten seconds of
// world time have passed. It takes no damage.
//
// Cycle: inactive (hidden, without collision, waiting for Character_ActiveTime_) -> on a tick after
// that time, with a living hero, it moves to the hero and tries to attack; when the attack starts
// it shows itself and its weapons -> the attack montage completes -> inactive again, next allowed
// time ten seconds later. An attack without montage fires action 1 of the active skill at once.
//
// The actor tick stays on for the shadow's whole life (only the work is gated), so a vanished shadow
// comes back by itself; its weapons' ticks follow its state. Its own skill records start empty and
// nothing fills them: its skill hits use level 1. Game thread only.
#pragma once

#include "Ashenwarden/Character/QVPlayerSkillCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"

class UActorComponent;

class AQVSPCharacter : public AQVPlayerSkillCharacter
{
	AW_CLASS(AQVSPCharacter, AQVPlayerSkillCharacter)

public:
	// How long a vanished shadow waits before it may show up again.
	static constexpr float ReappearDelay = 10.0f;

	AQVSPCharacter();
	void PostInitProperties() override;
	UClass* GetCharacterStatusComponentClass() const override;

	// The hero of the shadow's team (weak: the hero may leave with its level first).
	TWeakObjectPtr<AQVCharacter> OwnerCharacter_;
	// The shadow may show up again only after this world time.
	float Character_ActiveTime_ = 0.0f;
	// Whether the shadow is shown and acting.
	bool bCharacter_Active = false;

	AQVCharacter* GetOwnerCharacter() const { return OwnerCharacter_.Get(); }

	// ---- Overrides, in the base classes' slot order ----------------------------------------------
	void Tick(float DeltaSeconds) override;
	void PoolEndPlay() override;
	void InitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float Factor) override;
	void OnAssetLoadComplete() override;
	void OnMontageEnd_Complete(UAnimMontage* Montage) override;
	void OnPlayAttackNoneMontage() override;
	int32 GetSkillLevel(int32 SkillID) const override;
	const FSkillInfo* GetSkillInfo(int32 SkillID) const override;

	// Shows or hides the shadow with its weapons: their components, collision, visibility and (for
	// the weapons) actor ticks follow bActive, their overlaps are refreshed. Hiding also sets the
	// next allowed time. Nothing happens when the state is already bActive.
	void SetSPCharacter_Active(bool bActive);
	// Switches each component on or off with its tick; primitive components (effects excepted) also
	// stop moving, simulate physics only while on and show only while on, with their children.
	void SetComponentActive(bool bActive, TArray<UActorComponent*>& Components);

	// The shadow's own skill records, by skill id.
	const TMap<int32, FSkillInfo>& GetSkillInfos() const { return SkillInfos_; }

	// How many times the shadow has shown itself since it came out of its pool.
	int32 GetAppearCount() const { return AppearCount_; }

private:
	void SetActorActive(AActor& Actor, bool bActive, bool bSwitchTick);

	TMap<int32, FSkillInfo> SkillInfos_;
	int32 AppearCount_ = 0;
};
