/*
 * Publishes the manager through a weak static pointer from Initialize until Deinitialize clears
 * it.
 */
#include "Ashenwarden/Core/QVCommonData.h"

TWeakObjectPtr<UQVCommonData> UQVCommonData::_Instance;
FString UQVCommonData::CurrencyCode;

void UQVCommonData::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void UQVCommonData::Deinitialize()
{
	_Instance = nullptr;
}
