#pragma once
// A test database with the tables the report services use, created here as the schema
// will create them, and the application context of a logged-in user on farm 1.
#include "reportengine/base/RelatorioBase.h"
#include "support/AmbienteTeste.h"

#include "core/text/Mensagem.h"

#include <gtest/gtest.h>
#include <memory>

class TBancoRelatoriosTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TvdConnection& Conexao() { return m_banco->Conexao(); }
    int Conta(const QString& sql);
    void InsereSala(int cdSala, int nuSala, const QString& nome, int empresa, int fase, const QVariant& baias);

    TAmbienteTeste m_ambiente;
    std::unique_ptr<TBancoTeste> m_banco;
    QList<QPair<TvdMsgType, QString>> m_mensagens;
    int m_respostaConfirmacao = 6;
};

// Catches what a report sends to the screen or the printer.
class TDestinoTeste : public IDestinoRelatorio {
public:
    void Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento& regenera) override {
        visualizados << doc;
        gerador = regenera;
    }
    bool EnviaImpressora(const TDocumentoRelatorio& doc, int copias, bool rascunho) override {
        impressos << doc;
        this->copias = copias;
        this->rascunho = rascunho;
        return true;
    }
    bool ExisteImpressora() const override { return temImpressora; }

    QList<TDocumentoRelatorio> visualizados, impressos;
    TGeradorDocumento gerador;
    int copias = 0;
    bool rascunho = false;
    bool temImpressora = true;
};
