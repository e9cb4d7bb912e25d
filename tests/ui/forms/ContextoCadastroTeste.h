#pragma once
// The context entry forms run in, on a copy of the farm database: Firebird, farm 0, user 0
// and the open connection. The caller's context comes back afterwards, so the user and farm
// set here never reach later tests.
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"

#include <gtest/gtest.h>

class TContextoCadastroTeste : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("0"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
    }

    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TRestauraAplicacao restaura;  // last: puts the application object back right after TearDown
};
