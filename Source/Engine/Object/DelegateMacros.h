// The engine's delegate declaration macros. Each declares a type name for a TDelegate or
// TMulticastDelegate of the given signature; the "dynamic" and "sparse" forms give the same classes.
// Include "Engine/Object/Delegate.h" rather than this file (which it includes, for the classes).
#pragma once

#include "Engine/Object/Delegate.h"

// Binding a UObject's member function, the engine's spelling for dynamic delegates.
#define BindDynamic(UserObject, FuncName) Internal_BindDynamic(UserObject, FuncName)
// The macro rewrites just the call's name and its two arguments, so the delegate expression in
// front of the dot or arrow stays as written and the call lands on Internal_AddDynamic.
#define AddDynamic(UserObject, FuncName) Internal_AddDynamic(UserObject, FuncName)
// FuncName is handed on as the caller spelled it, for instance &UFoo::OnHit; nothing here turns it
// into a string or checks that it belongs to UserObject's class.
#define AddUniqueDynamic(UserObject, FuncName) Internal_AddUniqueDynamic(UserObject, FuncName)
// Each argument appears once in the expansion, so an argument with a side effect is not repeated
// by this layer.
#define RemoveDynamic(UserObject, FuncName) Internal_RemoveDynamic(UserObject, FuncName)
// The preprocessor knows no scopes: after this header, a call with two arguments to anything named
// IsAlreadyBound is rewritten, even on an unrelated class. The same goes for the macros above, so
// avoid these names for other functions.
#define IsAlreadyBound(UserObject, FuncName) Internal_IsAlreadyBound(UserObject, FuncName)


// no parameters
#define DECLARE_DELEGATE(DelegateName) typedef TDelegate<void()> DelegateName;
// The return type comes first and the name second. It becomes the result part of the function
// type, so (bool, FCanClose) gives TDelegate<bool()>.
#define DECLARE_DELEGATE_RetVal(ReturnType, DelegateName) typedef TDelegate<ReturnType()> DelegateName;
// The result is fixed to void. Multicast forms have no RetVal variant at any parameter count,
// since several bound functions would not give one single result.
#define DECLARE_MULTICAST_DELEGATE(DelegateName) typedef TMulticastDelegate<void()> DelegateName;
// This is the very same type as DECLARE_MULTICAST_DELEGATE gives. The macro itself adds no
// locking, so code that uses it from several threads has to go by what TMulticastDelegate offers.
#define DECLARE_TS_MULTICAST_DELEGATE(DelegateName) typedef TMulticastDelegate<void()> DelegateName;
// OwningType is dropped from the expansion, so the alias does not limit who may broadcast the
// event. Note that the owner comes first here and the new type's name second.
#define DECLARE_EVENT(OwningType, EventName) typedef TMulticastDelegate<void()> EventName;
// With equal signatures this names the same type as DECLARE_DELEGATE, so values of the two can be
// passed for one another without conversion.
#define DECLARE_DYNAMIC_DELEGATE(DelegateName) typedef TDelegate<void()> DelegateName;
#define DECLARE_DYNAMIC_DELEGATE_RetVal(ReturnType, DelegateName) typedef TDelegate<ReturnType()> DelegateName;
// The expansion carries its own semicolon, as in the other declaring macros, which is why the uses
// at the end of the file have none.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName) typedef TMulticastDelegate<void()> DelegateName;
// The first argument becomes the type name here. OwningClass and DelegateName are discarded:
// (FOnOpened, ADoor, OnOpened) declares the type FOnOpened and no member called OnOpened.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE(SparseDelegateClass, OwningClass, DelegateName) typedef TMulticastDelegate<void()> SparseDelegateClass;

// one parameter
#define DECLARE_DELEGATE_OneParam(DelegateName, P1) typedef TDelegate<void(P1)> DelegateName;
// A type with a comma in it, such as TMap<FString, int32>, is split by the preprocessor into two
// arguments and breaks the count. Give such a type an alias first and pass the alias.
#define DECLARE_DELEGATE_RetVal_OneParam(ReturnType, DelegateName, P1) typedef TDelegate<ReturnType(P1)> DelegateName;
// P1 is placed in a function type, so const FString& stays a reference, while a const on the value
// itself is dropped: const int32 and int32 give the same delegate type.
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, P1) typedef TMulticastDelegate<void(P1)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_OneParam(DelegateName, P1) typedef TMulticastDelegate<void(P1)> DelegateName;
// The alias belongs to the scope where the macro is written. Placed inside a class it is reached
// from outside as Owner::EventName, subject to the access section it stands in.
#define DECLARE_EVENT_OneParam(OwningType, EventName, P1) typedef TMulticastDelegate<void(P1)> EventName;
// N1 is required but not used in the expansion; it serves the reader as the parameter's name.
// Renaming it changes no type.
#define DECLARE_DYNAMIC_DELEGATE_OneParam(DelegateName, P1, N1) typedef TDelegate<void(P1)> DelegateName;
// For example, (bool, FCanUse, int32, Slot) gives TDelegate<bool(int32)> under the name FCanUse.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(ReturnType, DelegateName, P1, N1) typedef TDelegate<ReturnType(P1)> DelegateName;
// The result is an alias and not a class of its own, so a forward declaration such as "class
// FOnChanged;" would clash with it. Include the declaring header instead.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, P1, N1) typedef TMulticastDelegate<void(P1)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_OneParam(SparseDelegateClass, OwningClass, DelegateName, P1, N1) typedef TMulticastDelegate<void(P1)> SparseDelegateClass;

// 2 parameters
#define DECLARE_DELEGATE_TwoParams(DelegateName, P1, P2) typedef TDelegate<void(P1, P2)> DelegateName;
// TDelegate takes one template argument, the whole function type, so the parameter count lives
// inside that type and the class needs no variant for each count.
#define DECLARE_DELEGATE_RetVal_TwoParams(ReturnType, DelegateName, P1, P2) typedef TDelegate<ReturnType(P1, P2)> DelegateName;
// Two declarations with the same parameter types name one type. Functions therefore cannot be
// overloaded on two such delegates, and a template specialised for one is specialised for both.
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, P1, P2) typedef TMulticastDelegate<void(P1, P2)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_TwoParams(DelegateName, P1, P2) typedef TMulticastDelegate<void(P1, P2)> DelegateName;
#define DECLARE_EVENT_TwoParams(OwningType, EventName, P1, P2) typedef TMulticastDelegate<void(P1, P2)> EventName;
// Types and names alternate, and just the types reach the delegate: (FOnHit, int32, Damage, bool,
// bFatal) gives TDelegate<void(int32, bool)>.
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(DelegateName, P1, N1, P2, N2) typedef TDelegate<void(P1, P2)> DelegateName;
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(ReturnType, DelegateName, P1, N1, P2, N2) typedef TDelegate<ReturnType(P1, P2)> DelegateName;
// Leaving out a name shifts the later arguments, but the count is then wrong too, four instead of
// five, so the preprocessor rejects it.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, P1, N1, P2, N2) typedef TMulticastDelegate<void(P1, P2)> DelegateName;
// The new type's name stands first and is followed by two ignored arguments, so the first
// parameter type is the fourth argument.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_TwoParams(SparseDelegateClass, OwningClass, DelegateName, P1, N1, P2, N2) typedef TMulticastDelegate<void(P1, P2)> SparseDelegateClass;

// 3 parameters
#define DECLARE_DELEGATE_ThreeParams(DelegateName, P1, P2, P3) typedef TDelegate<void(P1, P2, P3)> DelegateName;
// The order of the P arguments is the order in which a bound function receives them. Swapping two
// of the same type still compiles at the declaration and at the bindings.
#define DECLARE_DELEGATE_RetVal_ThreeParams(ReturnType, DelegateName, P1, P2, P3) typedef TDelegate<ReturnType(P1, P2, P3)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, P1, P2, P3) typedef TMulticastDelegate<void(P1, P2, P3)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_ThreeParams(DelegateName, P1, P2, P3) typedef TMulticastDelegate<void(P1, P2, P3)> DelegateName;
#define DECLARE_EVENT_ThreeParams(OwningType, EventName, P1, P2, P3) typedef TMulticastDelegate<void(P1, P2, P3)> EventName;
// The argument count follows from the parameter count: one name plus a pair for each parameter,
// here 1 + 2 * 3 = 7.
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(DelegateName, P1, N1, P2, N2, P3, N3) typedef TDelegate<void(P1, P2, P3)> DelegateName;
// The return type adds one to the dynamic form's count, here 2 + 2 * 3 = 8.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(ReturnType, DelegateName, P1, N1, P2, N2, P3, N3) typedef TDelegate<ReturnType(P1, P2, P3)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, P1, N1, P2, N2, P3, N3) typedef TMulticastDelegate<void(P1, P2, P3)> DelegateName;
// The sparse form has three leading arguments, so three parameters need 3 + 2 * 3 = 9.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_ThreeParams(SparseDelegateClass, OwningClass, DelegateName, P1, N1, P2, N2, P3, N3) typedef TMulticastDelegate<void(P1, P2, P3)> SparseDelegateClass;

// 4 parameters
#define DECLARE_DELEGATE_FourParams(DelegateName, P1, P2, P3, P4) typedef TDelegate<void(P1, P2, P3, P4)> DelegateName;
#define DECLARE_DELEGATE_RetVal_FourParams(ReturnType, DelegateName, P1, P2, P3, P4) typedef TDelegate<ReturnType(P1, P2, P3, P4)> DelegateName;
// Repeating such a typedef with the same signature is allowed at namespace scope, but within one
// class a second declaration of the name is an error even when the types agree.
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, P1, P2, P3, P4) typedef TMulticastDelegate<void(P1, P2, P3, P4)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_FourParams(DelegateName, P1, P2, P3, P4) typedef TMulticastDelegate<void(P1, P2, P3, P4)> DelegateName;
#define DECLARE_EVENT_FourParams(OwningType, EventName, P1, P2, P3, P4) typedef TMulticastDelegate<void(P1, P2, P3, P4)> EventName;
// When editing a line like this, keep the P list on the right complete. A type left out there
// still compiles here and shows up later, as a mismatch at bindings and calls.
#define DECLARE_DYNAMIC_DELEGATE_FourParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4) typedef TDelegate<void(P1, P2, P3, P4)> DelegateName;
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FourParams(ReturnType, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4) typedef TDelegate<ReturnType(P1, P2, P3, P4)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4) typedef TMulticastDelegate<void(P1, P2, P3, P4)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_FourParams(SparseDelegateClass, OwningClass, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4) typedef TMulticastDelegate<void(P1, P2, P3, P4)> SparseDelegateClass;

// 5 parameters
#define DECLARE_DELEGATE_FiveParams(DelegateName, P1, P2, P3, P4, P5) typedef TDelegate<void(P1, P2, P3, P4, P5)> DelegateName;
#define DECLARE_DELEGATE_RetVal_FiveParams(ReturnType, DelegateName, P1, P2, P3, P4, P5) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_FiveParams(DelegateName, P1, P2, P3, P4, P5) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5)> DelegateName;
// As with the shorter forms, this matches the plain multicast macro of the same count, so
// switching a declaration between the two changes no type.
#define DECLARE_TS_MULTICAST_DELEGATE_FiveParams(DelegateName, P1, P2, P3, P4, P5) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5)> DelegateName;
#define DECLARE_EVENT_FiveParams(OwningType, EventName, P1, P2, P3, P4, P5) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5)> EventName;
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5) typedef TDelegate<void(P1, P2, P3, P4, P5)> DelegateName;
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FiveParams(ReturnType, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5)> DelegateName;
// Five parameters take 3 + 2 * 5 = 13 arguments, of which seven are dropped: the owner, the
// delegate name and the five parameter names.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_FiveParams(SparseDelegateClass, OwningClass, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5)> SparseDelegateClass;

// 6 parameters
#define DECLARE_DELEGATE_SixParams(DelegateName, P1, P2, P3, P4, P5, P6) typedef TDelegate<void(P1, P2, P3, P4, P5, P6)> DelegateName;
#define DECLARE_DELEGATE_RetVal_SixParams(ReturnType, DelegateName, P1, P2, P3, P4, P5, P6) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5, P6)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_SixParams(DelegateName, P1, P2, P3, P4, P5, P6) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_SixParams(DelegateName, P1, P2, P3, P4, P5, P6) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6)> DelegateName;
#define DECLARE_EVENT_SixParams(OwningType, EventName, P1, P2, P3, P4, P5, P6) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6)> EventName;
#define DECLARE_DYNAMIC_DELEGATE_SixParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6) typedef TDelegate<void(P1, P2, P3, P4, P5, P6)> DelegateName;
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SixParams(ReturnType, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5, P6)> DelegateName;
// The name arguments between the types are why the list cannot simply be forwarded as variadic
// arguments; each parameter count needs its own macro to pick out the types.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_SixParams(SparseDelegateClass, OwningClass, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6)> SparseDelegateClass;

// 7 parameters
#define DECLARE_DELEGATE_SevenParams(DelegateName, P1, P2, P3, P4, P5, P6, P7) typedef TDelegate<void(P1, P2, P3, P4, P5, P6, P7)> DelegateName;
#define DECLARE_DELEGATE_RetVal_SevenParams(ReturnType, DelegateName, P1, P2, P3, P4, P5, P6, P7) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5, P6, P7)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_SevenParams(DelegateName, P1, P2, P3, P4, P5, P6, P7) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_SevenParams(DelegateName, P1, P2, P3, P4, P5, P6, P7) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7)> DelegateName;
#define DECLARE_EVENT_SevenParams(OwningType, EventName, P1, P2, P3, P4, P5, P6, P7) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7)> EventName;
#define DECLARE_DYNAMIC_DELEGATE_SevenParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7) typedef TDelegate<void(P1, P2, P3, P4, P5, P6, P7)> DelegateName;
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SevenParams(ReturnType, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5, P6, P7)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7)> DelegateName;
// A further parameter count needs the same nine forms as the groups here, with the argument order
// of each form kept.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_SevenParams(SparseDelegateClass, OwningClass, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7)> SparseDelegateClass;

// 8 parameters
#define DECLARE_DELEGATE_EightParams(DelegateName, P1, P2, P3, P4, P5, P6, P7, P8) typedef TDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8)> DelegateName;
#define DECLARE_DELEGATE_RetVal_EightParams(ReturnType, DelegateName, P1, P2, P3, P4, P5, P6, P7, P8) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5, P6, P7, P8)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_EightParams(DelegateName, P1, P2, P3, P4, P5, P6, P7, P8) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_EightParams(DelegateName, P1, P2, P3, P4, P5, P6, P7, P8) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8)> DelegateName;
#define DECLARE_EVENT_EightParams(OwningType, EventName, P1, P2, P3, P4, P5, P6, P7, P8) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8)> EventName;
#define DECLARE_DYNAMIC_DELEGATE_EightParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7, P8, N8) typedef TDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8)> DelegateName;
#define DECLARE_DYNAMIC_DELEGATE_RetVal_EightParams(ReturnType, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7, P8, N8) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5, P6, P7, P8)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7, P8, N8) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_EightParams(SparseDelegateClass, OwningClass, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7, P8, N8) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8)> SparseDelegateClass;

// 9 parameters
#define DECLARE_DELEGATE_NineParams(DelegateName, P1, P2, P3, P4, P5, P6, P7, P8, P9) typedef TDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8, P9)> DelegateName;
#define DECLARE_DELEGATE_RetVal_NineParams(ReturnType, DelegateName, P1, P2, P3, P4, P5, P6, P7, P8, P9) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5, P6, P7, P8, P9)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_NineParams(DelegateName, P1, P2, P3, P4, P5, P6, P7, P8, P9) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8, P9)> DelegateName;
#define DECLARE_TS_MULTICAST_DELEGATE_NineParams(DelegateName, P1, P2, P3, P4, P5, P6, P7, P8, P9) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8, P9)> DelegateName;
#define DECLARE_EVENT_NineParams(OwningType, EventName, P1, P2, P3, P4, P5, P6, P7, P8, P9) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8, P9)> EventName;
#define DECLARE_DYNAMIC_DELEGATE_NineParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7, P8, N8, P9, N9) typedef TDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8, P9)> DelegateName;
#define DECLARE_DYNAMIC_DELEGATE_RetVal_NineParams(ReturnType, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7, P8, N8, P9, N9) typedef TDelegate<ReturnType(P1, P2, P3, P4, P5, P6, P7, P8, P9)> DelegateName;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_NineParams(DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7, P8, N8, P9, N9) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8, P9)> DelegateName;
// The longest form takes 3 + 2 * 9 = 21 arguments. Nine parameters is the limit of these macros; a
// larger payload can travel in a struct passed as one parameter.
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_NineParams(SparseDelegateClass, OwningClass, DelegateName, P1, N1, P2, N2, P3, N3, P4, N4, P5, N5, P6, N6, P7, N7, P8, N8, P9, N9) typedef TMulticastDelegate<void(P1, P2, P3, P4, P5, P6, P7, P8, P9)> SparseDelegateClass;

// A delegate and a multicast delegate without parameters.
DECLARE_DELEGATE(FSimpleDelegate)
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate)
