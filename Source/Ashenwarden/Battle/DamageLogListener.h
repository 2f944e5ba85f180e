// Who hears the resolved hits of the battle beyond the stage manager's own damage log: the run's
// trace of the headless program (the game layer installs it while the trace is up). Without it
// nobody listens.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUnitInt.h"

class AQVCharacter;
struct FDamageParam;

class IQVDamageLogListener
{
public:
	virtual ~IQVDamageLogListener() = default;
	// Every hit UBattleStageManager::AddDamageLog receives, before its filters.
	virtual void OnDamageLogged(AQVCharacter* Attacker, const FDamageParam& Param, const QVUnitInt& Damage) {}
};

inline IQVDamageLogListener& GetDamageLogListener() { return TQVServices<IQVDamageLogListener>::Get(); }
