#pragma once
// A real database holding the few shared tables the list queries read, with the
// application object set to Firebird and farm 1 (restored afterwards).
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "support/AmbienteTeste.h"

#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class TDialetoTeste {
public:
    explicit TDialetoTeste(TvdDBType tipo, const QString& empresa = QStringLiteral("1"))
        : m_tipo(vdAplicacao.GetvdDBType()), m_empresa(vdAplicacao.GetEmpresa()) {
        vdAplicacao.SeTvdDBType(tipo);
        vdAplicacao.SetEmpresa(empresa);
    }
    ~TDialetoTeste() {
        vdAplicacao.SeTvdDBType(m_tipo);
        vdAplicacao.SetEmpresa(m_empresa);
    }

private:
    TvdDBType m_tipo;
    QString m_empresa;
};

class BancoListas : public ::testing::Test {
protected:
    void SetUp() override {
        dialeto = std::make_unique<TDialetoTeste>(TvdDBType::vddbtypeFirebird);
        banco = std::make_unique<TBancoTeste>(ambiente);
    }
    TvdConnection& Conexao() { return banco->Conexao(); }
    void Executa(const QStringList& comandos) {
        for (const QString& c : comandos) Conexao().ExecutaComando(c);
    }
    // One column of every row, as text without the padding of CHAR columns and literals.
    QStringList Coluna(QSqlQuery q, int coluna = 0) {
        QStringList r;
        while (q.next()) r << q.value(coluna).toString().trimmed();
        return r;
    }

    TAmbienteTeste ambiente;
    std::unique_ptr<TDialetoTeste> dialeto;
    std::unique_ptr<TBancoTeste> banco;
};
