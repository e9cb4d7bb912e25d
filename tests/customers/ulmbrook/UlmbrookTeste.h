#pragma once
// The cooperative farm the Trialis tests share, made once per suite on the herd fixture: farm 1
// with the installation serial "12345", integrator feeds with their phase flags, the
// cooperative's entity 1 and account plan, and the farm's cooperative settings (code 0). Each
// test starts without imported rows, movements of these feeds or log rows, and with the messages it was shown
// answered from a queue (6 "Sim" when the queue is empty).
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "support/RebanhoTeste.h"
#include "support/ValoresBanco.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace TesteUlmbrook {

inline const QString kSerie = QStringLiteral("12345");
// Integrator feeds of farm 1: nursery only, finishing only, gestation (reproduction and breeding
// herd), nursery and finishing; 9104 is the farm's own, no integrator feed.
constexpr int kRacaoCreche = 9101;
constexpr int kRacaoTerminacao = 9102;
constexpr int kRacaoGestacao = 9103;
constexpr int kRacaoPropria = 9104;
constexpr int kRacaoCrecheTerminacao = 9105;
// Accounts: 10 and 11 debit ('D'), 20 credit ('R').
constexpr int kContaRacao = 10;
constexpr int kContaMedicamentos = 11;
constexpr int kContaVendaSuinos = 20;

class Base : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        amb = new TAmbienteTeste;
        rebanho = new TRebanhoTeste(*amb, TRebanhoInicial::SoCadastros);
        for (const char* sql : {
                 "UPDATE emrConfig SET nuSerie = '12345'",
                 "INSERT INTO efabRacao (cdRacao, nmRacao, flIntegradora) VALUES (9101, 'CRECHE INICIAL', 'S')",
                 "INSERT INTO efabRacao (cdRacao, nmRacao, flIntegradora) VALUES (9102, 'TERMINACAO', 'S')",
                 "INSERT INTO efabRacao (cdRacao, nmRacao, flIntegradora) VALUES (9103, 'GESTACAO', 'S')",
                 "INSERT INTO efabRacao (cdRacao, nmRacao, flIntegradora) VALUES (9104, 'PROPRIA', 'N')",
                 "INSERT INTO efabRacao (cdRacao, nmRacao, flIntegradora) VALUES (9105, 'CRESCIMENTO', 'S')",
                 "INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flReproducao, flMaternidade, flCreche, flTerminacao) "
                 "VALUES (9101, 1, 'A', 'N', 'N', 'S', 'N')",
                 "INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flReproducao, flMaternidade, flCreche, flTerminacao) "
                 "VALUES (9102, 1, 'A', 'N', 'N', 'N', 'S')",
                 "INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flReproducao, flMaternidade, flCreche, flTerminacao) "
                 "VALUES (9103, 1, 'A', 'S', 'S', 'N', 'N')",
                 "INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flReproducao, flMaternidade, flCreche, flTerminacao) "
                 "VALUES (9105, 1, 'A', 'N', 'N', 'S', 'S')",
                 "INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, flSituacao) VALUES (1, 'COOP AGRO ULMBROOK', '2', 'A')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (1, 'CUSTOS DE PRODUCAO')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (2, 'RECEITAS')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (10, 'RACAO', 1, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (11, 'MEDICAMENTOS', 1, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (20, 'VENDA DE SUINOS', 2, 'R')",
                 "INSERT INTO ecusConfigImportaUlmbrook (cdEmpresa, flImportaRacao, flImportaFinanceiro, codCooperativa) "
                 "VALUES (1, 'S', 'S', 0)",
             })
            rebanho->Executa(QString::fromUtf8(sql));
    }
    static void TearDownTestSuite() {
        delete rebanho;
        rebanho = nullptr;
        delete amb;
        amb = nullptr;
    }
    void SetUp() override {
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&conexao());
        for (const char* sql : {"DELETE FROM ecusUlmbrookRacao", "DELETE FROM ecusUlmbrookFinanceiro", "DELETE FROM ecusLogImportaUlmbrook",
                                "DELETE FROM efabLancamentoRacao WHERE cdRacao BETWEEN 9101 AND 9105"})
            conexao().ExecutaComando(QString::fromUtf8(sql));
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            mensagens << texto;
            tipos.push_back(tipo);
            if (respostas.empty()) return 6;
            const int r = respostas.front();
            respostas.pop_front();
            return r;
        });
    }
    void TearDown() override { DefineRespostaMensagens(nullptr); }

    static TvdConnection& conexao() { return rebanho->Conexao(); }
    static QString valor(const QString& sql) { return ValorTexto(conexao(), sql); }
    static qint64 inteiro(const QString& sql) { return ValorInteiro(conexao(), sql); }

    // A file of the test's own folder, its lines in Windows-1252 ended by CR LF.
    QString arquivo(const QString& nome, const QStringList& linhas) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        QByteArray bytes;
        for (const QString& l : linhas) bytes += l.toLatin1() + "\r\n";
        f.write(bytes);
        return caminho;
    }

    static inline TAmbienteTeste* amb = nullptr;
    static inline TRebanhoTeste* rebanho = nullptr;
    QTemporaryDir pasta;
    QStringList mensagens;
    std::vector<TvdMsgType> tipos;
    std::deque<int> respostas;
};

}  // namespace TesteUlmbrook
