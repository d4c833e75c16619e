#pragma once
// Base of the service-contract tests: every contract registered once, and the order
// in which remotables are destroyed recorded per test.
#include "platform/soap/remotable.h"
#include "platform/soap/soapregistrationlog.h"
#include "services/registra_contratos_servico.h"

#include <gtest/gtest.h>

inline QList<const TRemotable *> Destroyed;

class ContractTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegistraContratosServico(); }
    void SetUp() override
    {
        Destroyed.clear();
        TRemotable::OnDestroy = [](const TRemotable *O, const TRemotableClass *) { Destroyed.append(O); };
    }
    void TearDown() override { TRemotable::OnDestroy = nullptr; }
};

// A module's accepted registrations by kind, as its service's documents give them.
struct RegistrationFigures {
    int Interface, SOAPAction, InvokeOptions, MethodInfo, ParamInfo, XSInfo, XSClass, ItemNames;
};

inline void ExpectRegistrations(const QString &Module, const RegistrationFigures &F)
{
    using Kind = TSoapRegistrationKind;
    const TSoapRegistrationLog &L = SoapRegistrationLog();
    EXPECT_EQ(L.Count(Module, Kind::Interface), F.Interface);
    EXPECT_EQ(L.Count(Module, Kind::SOAPAction), F.SOAPAction);
    EXPECT_EQ(L.Count(Module, Kind::InvokeOptions), F.InvokeOptions);
    EXPECT_EQ(L.Count(Module, Kind::MethodInfo), F.MethodInfo);
    EXPECT_EQ(L.Count(Module, Kind::ParamInfo), F.ParamInfo);
    EXPECT_EQ(L.Count(Module, Kind::XSInfo), F.XSInfo);
    EXPECT_EQ(L.Count(Module, Kind::XSClass), F.XSClass);
    EXPECT_EQ(L.Count(Module, Kind::ExternalPropName), F.ItemNames);
    EXPECT_EQ(L.Count(Module), L.Entries(Module).size()) << "nothing of the module was ignored as a repeat";
}
