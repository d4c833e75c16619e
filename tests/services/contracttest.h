#pragma once
// Base of the service-contract tests: every contract registered once, and the order
// in which remotables are destroyed recorded per test.
#include "platform/soap/remotable.h"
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
