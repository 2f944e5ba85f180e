/*
 * Binds functions, methods and lambdas to single-cast and multicast delegates, fires them, and
 * compares what ran with an expected list, sum or return value. UObject listeners and many of the
 * lambdas write short lines into the fixture's Log, so one vector shows both which targets ran and
 * in what order. A table of cases drives one parameterized test: the middle of three handlers
 * changes the multicast while it is broadcasting, and a second broadcast shows what that left
 * behind. Tests about lifetime end the owner first and then fire, expecting silence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "Support/TestNames.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Object.h"

namespace
{
	// A UObject target whose calls leave a trace. The handlers that go through Record write
	// "Tag:what" to Log; OnValueWithPayload changes Sum alone, so a test of it has to look there.
	class UDelegateTestListener : public UObject
	{
		AW_CLASS(UDelegateTestListener, UObject)
	public:
		// Not owned. MakeListener points it at the fixture's vector; while it is null, Record
		// drops the line.
		std::vector<std::string>* Log = nullptr;
		std::string Tag;
		int32 Sum = 0;

		void OnPing() { Record("ping"); }
		void OnOther() { Record("other"); }
		void OnValue(int32 Value) { Sum += Value; Record("value"); }
		// Value comes from the caller and Factor is stored when the delegate is bound. With a
		// stored 10, executing with 5 adds 50 to Sum.
		void OnValueWithPayload(int32 Value, int32 Factor) { Sum += Value * Factor; }
		// Being const, it can be bound through a pointer to a const listener.
		int32 GetSum() const { return Sum; }
		int32 Twice(int32 Value) { return Value * 2; }

	private:
		void Record(const char* What)
		{
			if (Log)
			{
				Log->push_back(Tag + ":" + What);
			}
		}
	};

	// A target outside the object system, used for raw and shared-pointer bindings.
	struct FPlainListener
	{
		int32 Calls = 0;
		void OnPing() { ++Calls; }
		// Adding Calls makes the result depend on the instance, so the test can see that the bound
		// object was really used: 3 and 4 give 7 while Calls is 0, and 17 once it is 10.
		int32 Add(int32 A, int32 B) { return A + B + Calls; }
	};

	// Shared by the whole process, so a test sets it to zero before it counts.
	int32 GStaticCalls = 0;
	void StaticPing() { ++GStaticCalls; }
	int32 StaticTimes(int32 A, int32 B) { return A * B; }

	DECLARE_DELEGATE(FTestSimple);
	DECLARE_DELEGATE_OneParam(FTestOneParam, int32);
	DECLARE_DELEGATE_TwoParams(FTestTwoParams, int32, const FString&);
	DECLARE_DELEGATE_RetVal(int32, FTestRetVal);
	DECLARE_DELEGATE_RetVal_TwoParams(int32, FTestRetValTwo, int32, int32);
	DECLARE_MULTICAST_DELEGATE_OneParam(FTestMulticastOne, int32);
	DECLARE_DYNAMIC_DELEGATE_OneParam(FTestDynamicOne, int32, Value);
	DECLARE_DYNAMIC_MULTICAST_DELEGATE(FTestDynamicMulticast);
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FTestDynamicFour, int32, A, float, B, const FString&, C, bool, D);
	DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(bool, FTestDynamicRetVal, int32, Value);
	DECLARE_EVENT_OneParam(FPlainListener, FTestEvent, int32);

	// The macros name existing template types instead of making new ones. Dynamic and plain forms
	// with the same signature are therefore interchangeable, and the parameter names given to the
	// dynamic macros play no part in the type.
	static_assert(std::is_same_v<FTestSimple, FSimpleDelegate>);
	static_assert(std::is_same_v<FTestOneParam, FTestDynamicOne>);
	static_assert(std::is_same_v<FTestDynamicMulticast, FSimpleMulticastDelegate>);
	static_assert(std::is_same_v<FTestDynamicFour, TMulticastDelegate<void(int32, float, const FString&, bool)>>);
	static_assert(std::is_same_v<FTestDynamicRetVal, TDelegate<bool(int32)>>);
	// The owner class given to the event macro does not enter the type either: an event declared
	// for FPlainListener is the same type as a free multicast.
	static_assert(std::is_same_v<FTestEvent, FTestMulticastOne>);

	class DelegateTest : public ::testing::Test
	{
	protected:
		// Runs before the fixture's members are destroyed, so Log still exists while marked
		// objects are being freed.
		void TearDown() override { FObjectSystem::CollectGarbage(); }

		// Gives a listener that reports into this fixture's Log under Tag. With tag "a", OnPing
		// appends "a:ping".
		UDelegateTestListener* MakeListener(const char* Tag)
		{
			UDelegateTestListener* L = NewObject<UDelegateTestListener>();
			L->Log = &Log;
			L->Tag = Tag;
			return L;
		}

		std::vector<std::string> Log;
	};

	// ---- Single-cast ---------------------------------------------------------------------------

	TEST_F(DelegateTest, EveryKindOfBindingCallsItsTarget)
	{
		UDelegateTestListener* Obj = MakeListener("a");
		FPlainListener Plain;
		auto Shared = std::make_shared<FPlainListener>();

		// One delegate is rebound for each kind below without an Unbind in between, so each
		// binding also has to replace the one before it.
		FTestRetValTwo D;
		EXPECT_FALSE(D.IsBound());

		D.BindStatic(&StaticTimes);
		EXPECT_EQ(D.Execute(3, 4), 12);

		// A raw binding does not keep its target alive. Plain is declared before D and so is
		// destroyed after it.
		D.BindRaw(&Plain, &FPlainListener::Add);
		EXPECT_EQ(D.Execute(3, 4), 7);
		EXPECT_TRUE(D.IsBoundToObject(&Plain));

		// Set to 10 so that the shared object's answer, 3 + 4 + 10 = 17, differs from the 7 that
		// Plain gave.
		Shared->Calls = 10;
		D.BindSP(Shared, &FPlainListener::Add);
		EXPECT_EQ(D.Execute(3, 4), 17);

		D.BindLambda([](int32 A, int32 B) { return A - B; });
		EXPECT_EQ(D.Execute(3, 4), -1);
		// A plain lambda belongs to no object, unlike the weak lambda below, which reports the
		// owner it was given.
		EXPECT_EQ(D.GetUObject(), nullptr);

		D.BindWeakLambda(Obj, [Obj](int32 A, int32 B) { return A + B + Obj->Sum; });
		// Changed after binding, to show that the lambda reads Sum when it is called: 3 + 4 + 100
		// = 107.
		Obj->Sum = 100;
		EXPECT_EQ(D.Execute(3, 4), 107);
		EXPECT_EQ(D.GetUObject(), Obj);

		FTestOneParam Payload;
		// The trailing 10 is payload: it is stored in the binding and passed after the caller's
		// own arguments.
		Payload.BindUObject(Obj, &UDelegateTestListener::OnValueWithPayload, 10);
		Obj->Sum = 0;
		EXPECT_TRUE(Payload.ExecuteIfBound(5));
		EXPECT_EQ(Obj->Sum, 50);

		// The cast makes the object pointer const, which exercises the binding of a const method.
		// It reads the 50 left in Sum by the payload call.
		FTestRetVal Const = FTestRetVal::CreateUObject(static_cast<const UDelegateTestListener*>(Obj), &UDelegateTestListener::GetSum);
		EXPECT_EQ(Const.Execute(), 50);

		FSimpleDelegate Static = FSimpleDelegate::CreateStatic(&StaticPing);
		GStaticCalls = 0;
		Static.ExecuteIfBound();
		EXPECT_EQ(GStaticCalls, 1);
	}

	TEST_F(DelegateTest, BindingToADestroyedOwnerReadsUnboundAndIsSkipped)
	{
		UDelegateTestListener* Obj = MakeListener("a");
		FSimpleDelegate Method;
		Method.BindUObject(Obj, &UDelegateTestListener::OnPing);
		int32 LambdaCalls = 0;
		FSimpleDelegate Weak;
		Weak.BindWeakLambda(Obj, [&LambdaCalls]() { ++LambdaCalls; });
		auto Shared = std::make_shared<FPlainListener>();
		FSimpleDelegate SP;
		SP.BindSP(Shared, &FPlainListener::OnPing);

		// Marking is enough to end both object bindings; no collection has run at this point.
		Obj->MarkAsGarbage();
		// Drops the last strong reference. The shared-pointer binding must hold a weak one, or the
		// listener would live on and the delegate would still read as bound.
		Shared.reset();

		for (FSimpleDelegate* D : {&Method, &Weak, &SP})
		{
			EXPECT_FALSE(D->IsBound());
			EXPECT_FALSE(D->ExecuteIfBound());
		}
		EXPECT_TRUE(Log.empty());
		EXPECT_EQ(LambdaCalls, 0);
		// It still knows whom it belonged to.
		EXPECT_TRUE(Method.IsBoundToObject(Obj));
		// The two queries differ for a dead owner: IsBoundToObject still matches the address,
		// while GetUObject does not hand out the dead object.
		EXPECT_EQ(Method.GetUObject(), nullptr);

		// After the memory is freed the binding stays safely dead.
		FObjectSystem::CollectGarbage();
		EXPECT_FALSE(Method.ExecuteIfBound());
	}

	TEST_F(DelegateTest, UnbindAndRebindReplaceTheBinding)
	{
		UDelegateTestListener* A = MakeListener("a");
		UDelegateTestListener* B = MakeListener("b");
		FSimpleDelegate D;
		D.BindUObject(A, &UDelegateTestListener::OnPing);
		// Replaces the binding to A, so a single execution logs "b:ping" and nothing from A.
		D.BindUObject(B, &UDelegateTestListener::OnPing);
		D.ExecuteIfBound();
		D.Unbind();
		EXPECT_FALSE(D.ExecuteIfBound());
		EXPECT_EQ(Log, (std::vector<std::string>{"b:ping"}));

		// Null objects give an unbound delegate.
		D.BindUObject(static_cast<UDelegateTestListener*>(nullptr), &UDelegateTestListener::OnPing);
		EXPECT_FALSE(D.IsBound());
	}

	TEST_F(DelegateTest, ACallThatUnbindsItsOwnDelegateFinishesSafely)
	{
		// A one-shot result delegate: the handler clears the delegate that is running it, then still
		// uses what its lambda captured.
		FTestOneParam D;
		std::string Seen;
		// Long enough to exceed the inline buffer of the usual std::string implementations, so the
		// lambda's copy owns heap memory. A lambda destroyed too early would then read freed
		// storage.
		const std::string Captured(64, 'x');
		D.BindLambda([&D, &Seen, Captured](int32 V)
			{
				// The running lambda must stay alive until it returns, because the next statement
				// still reads the captured string.
				D.Unbind();
				Seen = Captured + std::to_string(V);
			});
		D.ExecuteIfBound(7);
		EXPECT_EQ(Seen, Captured + "7");
		EXPECT_FALSE(D.IsBound());

		// The same with a rebinding from inside the call.
		int32 Second = 0;
		D.BindLambda([&D, &Second, Captured](int32)
			{
				// Replaces the binding that is running, which then goes on to read Captured. The
				// new lambda does not run until the next execution.
				D.BindLambda([&Second](int32) { Second += 100; });
				Second += int32(Captured.size());
			});
		// The first call rebinds and adds the 64 characters of Captured; the second reaches the
		// new lambda and adds 100, which gives 164.
		D.ExecuteIfBound(0);
		D.ExecuteIfBound(0);
		EXPECT_EQ(Second, 164);
	}

	TEST_F(DelegateTest, ACopyKeepsTheBindingWhenTheOriginalIsUnbound)
	{
		UDelegateTestListener* A = MakeListener("a");
		FSimpleDelegate D;
		D.BindUObject(A, &UDelegateTestListener::OnPing);
		// The handle travels with a copy, so it still identifies the binding in Copy after Unbind
		// has reset the one in D.
		const FDelegateHandle Handle = D.GetHandle();
		FSimpleDelegate Copy = D;
		D.Unbind();
		EXPECT_FALSE(D.GetHandle().IsValid());
		EXPECT_EQ(Copy.GetHandle(), Handle);
		EXPECT_TRUE(Copy.ExecuteIfBound());
		EXPECT_EQ(Log, (std::vector<std::string>{"a:ping"}));
	}

	// ---- Multicast -----------------------------------------------------------------------------

	TEST_F(DelegateTest, BroadcastCallsInBindingOrderWithTheArguments)
	{
		FTestDynamicFour M;
		std::vector<std::string> Calls;
		// With 5, 2.0, "s" and true this builds "1:52st", so one string shows that the four
		// arguments arrived in their places.
		M.AddLambda([&](int32 A, float B, const FString& C, bool D) { Calls.push_back("1:" + std::to_string(A) + std::to_string(int(B)) + C.GetStd() + (D ? "t" : "f")); });
		M.AddLambda([&](int32 A, float, const FString&, bool) { Calls.push_back("2:" + std::to_string(A)); });
		M.AddLambda([&](int32, float, const FString& C, bool) { Calls.push_back("3:" + C.GetStd()); });
		M.Broadcast(5, 2.0f, FString(TEXT("s")), true);
		EXPECT_EQ(Calls, (std::vector<std::string>{"1:52st", "2:5", "3:s"}));
	}

	// What a handler in the middle of three (a, b, c) does to the list while a broadcast runs.
	enum class EMidBroadcastAction
	{
		RemoveSelf,
		RemoveLater,
		RemoveEarlier,
		Clear,
		AddNew,
		RemoveAllOfLaterObject,
		DestroyLaterObject,
		BroadcastAgain,
		ReplaceByCopy,
		ReplaceByMove,
		// The outer call of b starts a nested broadcast, and it is the nested call of b that
		// replaces the list, with two broadcasts in progress.
		ReplaceInNestedBroadcast,
	};

	// One row of the table. FirstBroadcast is the log of the broadcast during which the action
	// happens, nested calls included; SecondBroadcast is the log of the next one, over the list
	// that was left.
	struct FMidBroadcastCase
	{
		const char* Name;
		EMidBroadcastAction Action;
		std::vector<std::string> FirstBroadcast;
		std::vector<std::string> SecondBroadcast;
	};

	// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
	// the raw bytes of the struct.
	void PrintTo(const FMidBroadcastCase& Case, std::ostream* Out) { *Out << Case.Name; }

	class DelegateMidBroadcastTest : public DelegateTest, public ::testing::WithParamInterface<FMidBroadcastCase>
	{
	};

	TEST_P(DelegateMidBroadcastTest, ChangesDuringABroadcastFollowTheSnapshotRules)
	{
		const FMidBroadcastCase& Case = GetParam();
		FSimpleMulticastDelegate M;
		// Holds a single "d" handler, so a log of just "d:ping" proves that the whole list was
		// replaced.
		FSimpleMulticastDelegate Replacement;
		Replacement.AddLambda([this]() { Log.push_back("d:ping"); });
		UDelegateTestListener* A = MakeListener("a");
		UDelegateTestListener* C = MakeListener("c");
		const FDelegateHandle HandleA = M.AddUObject(A, &UDelegateTestListener::OnPing);
		// Declared ahead of the lambda because the lambda captures it by reference, while its
		// value exists only after AddLambda returns. It is filled in before the first broadcast
		// reads it.
		FDelegateHandle HandleB;
		FDelegateHandle HandleC;
		// Stops the recursion: the first call of b sets it before it broadcasts again, so the
		// nested call of b does not nest further.
		bool bAgain = false;
		HandleB = M.AddLambda([&]()
			{
				// Logged before the action, so b shows up even when it removes itself or clears
				// the list.
				Log.push_back("b:ping");
				switch (Case.Action)
				{
				case EMidBroadcastAction::RemoveSelf: M.Remove(HandleB); break;
				// A removal reaches into the running broadcast: c has not been called yet and is
				// skipped. Clear, RemoveAll and the death of c's owner have the same effect.
				case EMidBroadcastAction::RemoveLater: M.Remove(HandleC); break;
				case EMidBroadcastAction::RemoveEarlier: M.Remove(HandleA); break;
				case EMidBroadcastAction::Clear: M.Clear(); break;
				// A binding added during a broadcast waits for the next one. The second broadcast
				// adds another "d" as well, yet logs one, because the newest is again too late.
				case EMidBroadcastAction::AddNew: M.AddLambda([this]() { Log.push_back("d:ping"); }); break;
				case EMidBroadcastAction::RemoveAllOfLaterObject: M.RemoveAll(C); break;
				case EMidBroadcastAction::DestroyLaterObject: C->MarkAsGarbage(); break;
				case EMidBroadcastAction::BroadcastAgain:
					if (!bAgain)
					{
						bAgain = true;
						M.Broadcast();
					}
					break;
				// Assignment differs from Clear: the running broadcast keeps its old list and
				// still calls c.
				case EMidBroadcastAction::ReplaceByCopy: M = Replacement; break;
				// Replacement is moved from once at most, since b is no longer in the list when
				// the second broadcast runs.
				case EMidBroadcastAction::ReplaceByMove: M = std::move(Replacement); break;
				case EMidBroadcastAction::ReplaceInNestedBroadcast:
					if (!bAgain)
					{
						bAgain = true;
						M.Broadcast();
					}
					else
					{
						// Reached in the nested call. The log becomes a, b, then nested a, b, c,
						// then the outer c, because both broadcasts finish over the old list.
						M = Replacement;
					}
					break;
				}
			});
		HandleC = M.AddUObject(C, &UDelegateTestListener::OnPing);

		M.Broadcast();
		EXPECT_EQ(Log, Case.FirstBroadcast) << Case.Name;
		Log.clear();
		// Keeps b from nesting in the second broadcast, so the nested case logs a plain a, b, c
		// there.
		bAgain = true;
		M.Broadcast();
		EXPECT_EQ(Log, Case.SecondBroadcast) << Case.Name;
	}

	// GoogleTest accepts only letters, digits and underscores in test names, while the case names
	// contain spaces; that is why they pass through CaseName.
	INSTANTIATE_TEST_SUITE_P(Cases, DelegateMidBroadcastTest,
		::testing::Values(
			FMidBroadcastCase{"remove self", EMidBroadcastAction::RemoveSelf, {"a:ping", "b:ping", "c:ping"}, {"a:ping", "c:ping"}},
			FMidBroadcastCase{"remove a later one", EMidBroadcastAction::RemoveLater, {"a:ping", "b:ping"}, {"a:ping", "b:ping"}},
			FMidBroadcastCase{"remove an earlier one", EMidBroadcastAction::RemoveEarlier, {"a:ping", "b:ping", "c:ping"}, {"b:ping", "c:ping"}},
			FMidBroadcastCase{"clear", EMidBroadcastAction::Clear, {"a:ping", "b:ping"}, {}},
			FMidBroadcastCase{"add a new one", EMidBroadcastAction::AddNew, {"a:ping", "b:ping", "c:ping"}, {"a:ping", "b:ping", "c:ping", "d:ping"}},
			FMidBroadcastCase{"remove all of an object", EMidBroadcastAction::RemoveAllOfLaterObject, {"a:ping", "b:ping"}, {"a:ping", "b:ping"}},
			FMidBroadcastCase{"destroy a later owner", EMidBroadcastAction::DestroyLaterObject, {"a:ping", "b:ping"}, {"a:ping", "b:ping"}},
			FMidBroadcastCase{"nested broadcast", EMidBroadcastAction::BroadcastAgain, {"a:ping", "b:ping", "a:ping", "b:ping", "c:ping", "c:ping"}, {"a:ping", "b:ping", "c:ping"}},
			// The running broadcast finishes over the list it started with; the next one reads the new list.
			FMidBroadcastCase{"replace by copy", EMidBroadcastAction::ReplaceByCopy, {"a:ping", "b:ping", "c:ping"}, {"d:ping"}},
			FMidBroadcastCase{"replace by move", EMidBroadcastAction::ReplaceByMove, {"a:ping", "b:ping", "c:ping"}, {"d:ping"}},
			FMidBroadcastCase{"replace in a nested broadcast", EMidBroadcastAction::ReplaceInNestedBroadcast, {"a:ping", "b:ping", "a:ping", "b:ping", "c:ping", "c:ping"}, {"d:ping"}}),
		[](const ::testing::TestParamInfo<FMidBroadcastCase>& Info) { return AwTest::CaseName(Info.param.Name); });

	TEST_F(DelegateTest, BroadcastThenClearInsideAHandlerIsSafe)
	{
		// The engine pattern "broadcast once, then remove every binding", done from a handler.
		FSimpleMulticastDelegate M;
		int32 Calls = 0;
		const std::string Captured(64, 'y');
		M.AddLambda([&M, &Calls, Captured]()
			{
				// Clear has to do two things here: leave this lambda's captures readable for the
				// next statement, and keep the second handler from running, which would bring
				// Calls to 1064.
				M.Clear();
				Calls += int32(Captured.size());
			});
		M.AddLambda([&Calls]() { Calls += 1000; });
		M.Broadcast();
		EXPECT_EQ(Calls, 64);
		EXPECT_FALSE(M.IsBound());
		EXPECT_EQ(M.Num(), 0);
		M.Broadcast();
		EXPECT_EQ(Calls, 64);
	}

	TEST_F(DelegateTest, AHandlerMayDestroyTheObjectThatOwnsTheDelegate)
	{
		struct FOwner
		{
			FSimpleMulticastDelegate OnEvent;
		};
		auto* Owner = new FOwner();
		int32 Calls = 0;
		Owner->OnEvent.AddLambda([&Calls]() { ++Calls; });
		// Owner is captured by reference so that the handler can null the test's own pointer. That
		// happens after the delete, so the closure must outlive the delegate that held it.
		Owner->OnEvent.AddLambda([&Owner, &Calls]()
			{
				++Calls;
				delete Owner;
				Owner = nullptr;
			});
		Owner->OnEvent.AddLambda([&Calls]() { ++Calls; });
		// Taken while Owner is still set. It refers to freed memory once Broadcast returns and
		// must not be used after that.
		FSimpleMulticastDelegate& Event = Owner->OnEvent;
		Event.Broadcast();
		EXPECT_EQ(Owner, nullptr);
		// The snapshot runs to its end: the third binding was part of it.
		EXPECT_EQ(Calls, 3);
	}

	TEST_F(DelegateTest, DeadOwnersAreSkippedAndDropped)
	{
		FTestMulticastOne M;
		UDelegateTestListener* A = MakeListener("a");
		UDelegateTestListener* B = MakeListener("b");
		M.AddUObject(A, &UDelegateTestListener::OnValue);
		M.AddWeakLambda(B, [this](int32) { Log.push_back("b:weak"); });
		EXPECT_TRUE(M.IsBound());
		A->MarkAsGarbage();
		B->MarkAsGarbage();
		// IsBound asks for a binding that can still be called, so entries with dead owners do not
		// count.
		EXPECT_FALSE(M.IsBound());
		M.Broadcast(1);
		EXPECT_TRUE(Log.empty());
		// Checked after a broadcast, by which time the dead entries are gone from the list as well
		// as skipped.
		EXPECT_EQ(M.Num(), 0);
		FObjectSystem::CollectGarbage();
		M.Broadcast(2);
		EXPECT_TRUE(Log.empty());
	}

	TEST_F(DelegateTest, RemoveAllTakesEveryBindingOfOneObject)
	{
		FSimpleMulticastDelegate M;
		UDelegateTestListener* A = MakeListener("a");
		UDelegateTestListener* B = MakeListener("b");
		FPlainListener Plain;
		M.AddUObject(A, &UDelegateTestListener::OnPing);
		M.AddUObject(B, &UDelegateTestListener::OnPing);
		M.AddWeakLambda(A, [this]() { Log.push_back("a:weak"); });
		M.AddUObject(A, &UDelegateTestListener::OnOther);
		M.AddRaw(&Plain, &FPlainListener::OnPing);
		M.AddLambda([this]() { Log.push_back("free"); });

		EXPECT_TRUE(M.IsBoundToObject(A));
		// Two methods and one weak lambda belong to A, which makes three; the weak lambda counts
		// through its owner.
		EXPECT_EQ(M.RemoveAll(A), 3);
		EXPECT_FALSE(M.IsBoundToObject(A));
		EXPECT_EQ(M.RemoveAll(&Plain), 1);
		// Null matches nothing, not even the free lambda that has no owner.
		EXPECT_EQ(M.RemoveAll(nullptr), 0);
		M.Broadcast();
		EXPECT_EQ(Log, (std::vector<std::string>{"b:ping", "free"}));
		EXPECT_EQ(Plain.Calls, 0);

		// A destroyed object's bindings can still be removed by it.
		B->MarkAsGarbage();
		EXPECT_EQ(M.RemoveAll(B), 1);
	}

	TEST_F(DelegateTest, HandlesRemoveExactlyTheirBinding)
	{
		FSimpleMulticastDelegate M;
		int32 Calls = 0;
		// The steps of 1 and 10 let the total tell the handlers apart: a final 10 means that
		// Second ran alone.
		const FDelegateHandle First = M.AddLambda([&Calls]() { Calls += 1; });
		const FDelegateHandle Second = M.AddLambda([&Calls]() { Calls += 10; });
		EXPECT_TRUE(First.IsValid());
		EXPECT_NE(First, Second);
		EXPECT_TRUE(M.Remove(First));
		// A used handle finds nothing the second time, and a default-made handle never matches a
		// binding.
		EXPECT_FALSE(M.Remove(First));
		EXPECT_FALSE(M.Remove(FDelegateHandle()));
		M.Broadcast();
		EXPECT_EQ(Calls, 10);
		// Adding an unbound delegate adds nothing.
		EXPECT_FALSE(M.Add(FSimpleDelegate()).IsValid());
		EXPECT_EQ(M.Num(), 1);
	}

	TEST_F(DelegateTest, AddUniqueAndTheDynamicForms)
	{
		FSimpleMulticastDelegate M;
		UDelegateTestListener* A = MakeListener("a");
		UDelegateTestListener* B = MakeListener("b");
		const FDelegateHandle H1 = M.AddUnique(A, &UDelegateTestListener::OnPing);
		// The same object and function are already in the list, so nothing is added and the
		// existing binding's handle comes back.
		const FDelegateHandle H2 = M.AddUnique(FSimpleDelegate::CreateUObject(A, &UDelegateTestListener::OnPing));
		EXPECT_EQ(H1, H2);
		M.AddUniqueDynamic(A, &UDelegateTestListener::OnPing);
		M.AddUniqueDynamic(A, &UDelegateTestListener::OnOther);
		M.AddUniqueDynamic(B, &UDelegateTestListener::OnPing);
		// A with OnPing was already there, so the three dynamic calls add two entries to the first
		// one.
		EXPECT_EQ(M.Num(), 3);
		EXPECT_TRUE(M.IsAlreadyBound(A, &UDelegateTestListener::OnOther));

		M.RemoveDynamic(A, &UDelegateTestListener::OnPing);
		EXPECT_FALSE(M.IsAlreadyBound(A, &UDelegateTestListener::OnPing));
		M.Broadcast();
		// Removing the first entry leaves the order of the others as it was.
		EXPECT_EQ(Log, (std::vector<std::string>{"a:other", "b:ping"}));

		// AddDynamic does not check for duplicates.
		M.AddDynamic(B, &UDelegateTestListener::OnPing);
		// Two entries were left after the removal, and the duplicate of B with OnPing makes three.
		EXPECT_EQ(M.Num(), 3);

		// Lambdas are never "the same function".
		M.AddUnique(FSimpleDelegate::CreateLambda([]() {}));
		M.AddUnique(FSimpleDelegate::CreateLambda([]() {}));
		EXPECT_EQ(M.Num(), 5);

		// Remove by object and function also finds raw bindings.
		FPlainListener Plain;
		M.AddRaw(&Plain, &FPlainListener::OnPing);
		EXPECT_TRUE(M.Remove(&Plain, &FPlainListener::OnPing));
		EXPECT_FALSE(M.Remove(&Plain, &FPlainListener::OnPing));

		FTestDynamicOne Single;
		Single.BindDynamic(B, &UDelegateTestListener::OnValue);
		Single.ExecuteIfBound(4);
		EXPECT_EQ(B->Sum, 4);
	}

	TEST_F(DelegateTest, CopiedMulticastKeepsItsOwnList)
	{
		FSimpleMulticastDelegate M;
		int32 Calls = 0;
		M.AddLambda([&Calls]() { ++Calls; });
		FSimpleMulticastDelegate Copy = M;
		// Clearing M must not touch Copy: broadcasting both adds one call, from Copy. The move
		// then carries that binding on to Moved for the second call.
		M.Clear();
		Copy.Broadcast();
		M.Broadcast();
		EXPECT_EQ(Calls, 1);
		FSimpleMulticastDelegate Moved = std::move(Copy);
		Moved.Broadcast();
		EXPECT_EQ(Calls, 2);
	}
}
