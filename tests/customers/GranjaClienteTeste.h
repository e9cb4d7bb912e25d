#pragma once
// Common ground of the customer export tests on a farm database: one farm with its
// registrations and no animals per suite (each suite writes its own events in
// SetUpTestSuite after CriaGranja), farm 1 chosen and its settings loaded for every test, the
// work tables declared, and the chosen farm put back afterwards.
#include "core/app/vdAplicacao.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"

#include <gtest/gtest.h>

class TGranjaClienteTeste : public ::testing::Test {
protected:
    static TRebanhoTeste& CriaGranja() {
        amb = new TAmbienteTeste;
        r = new TRebanhoTeste(*amb, TRebanhoInicial::SoCadastros);
        return *r;
    }
    static void TearDownTestSuite() {
        delete r;
        r = nullptr;
        delete amb;
        amb = nullptr;
    }
    void SetUp() override {
        empresa = vdAplicacao.GetEmpresa();
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r->Conexao(), QStringLiteral("1"));
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        mrSQLFirebird.RegistraTabelasTemp();
    }
    void TearDown() override {
        ContextoGranja = TGlobaisGranja();
        vdAplicacao.SetEmpresa(empresa);
    }

    static inline TAmbienteTeste* amb = nullptr;
    static inline TRebanhoTeste* r = nullptr;
    QString empresa;
};
