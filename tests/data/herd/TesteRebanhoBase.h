#pragma once
// Common ground of the herd data tests: the herd fixture with farm 1 chosen and its settings
// loaded, the work tables declared, a query on the fixture's connection, and the movements a
// test wrote, so it can sum them on its own. The farm settings and the chosen farm are
// globals: every test leaves them as a fresh run has them, even when it stops halfway.
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"

#include <gtest/gtest.h>

#include <vector>

class TTesteRebanho : public ::testing::Test {
protected:
    void SetUp() override {
        empresa = vdAplicacao.GetEmpresa();
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        mrSQLFirebird.RegistraTabelasTemp();
    }
    void TearDown() override {
        ContextoGranja = TGlobaisGranja();  // the herd settings and the farm globals are one object
        vdAplicacao.SetEmpresa(empresa);    // the current farm lives in it: put back after the reset
    }

    // Writes the row and keeps it for the test's own sums.
    int grava(const TMovimentoTeste& m) {
        movimentos.push_back(m);
        return r.InsereMovimento(m);
    }
    // The test's own balance of a lot over what it wrote: one phase or all.
    int saldo(int lote, int fase, bool todasAsFases = false) const {
        int s = 0;
        for (const auto& m : movimentos)
            if (m.lote == lote && (todasAsFases || m.fase == fase)) s += m.quantidade;
        return s;
    }

    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    TvdQuery q{&r.Conexao()};
    std::vector<TMovimentoTeste> movimentos;

private:
    QString empresa;
};
