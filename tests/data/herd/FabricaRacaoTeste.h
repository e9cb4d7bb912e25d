#pragma once
// Herd fixture with a small feed mill beside farm 1: a ration bought ready (PRONTA) and one
// made at the mill (FABRICADA: ingredient MILHO 600 and nucleus NUCLEO A 400 in a batch of
// 1000, its first composition dated 01/01/1900), the farm's mill settings (production by
// consumption, stock control of ingredients and nuclei, 3 decimals, weighted mean) and
// 1000 kg of MILHO and 5000 kg of NUCLEO A bought on 02/01/2024. Launches the tests write are
// kept so a test can compute stock and cost on its own.
#include "TesteRebanhoBase.h"

#include "core/db/EscopoTransacao.h"
#include "core/sql/LiteralSQL.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "data/herd/LancamentoRacao.h"

#include <QVariant>

// The small feed mill above, for any fixture on the herd database: the rows, the generators
// past the keys written by hand, and the farm's mill settings loaded.
namespace FabricaTeste {
constexpr int kPronta = 1, kFabricada = 2, kMilho = 1, kNucleo = 1;

// A ration of group 2 (RAÇÕES) active on farm 1, with the per-farm columns given.
inline void Racao(TRebanhoTeste& r, int codigo, const QString& nome, QChar entrada, const QString& composicao, const QString& fases) {
    r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flTipoEntrada) VALUES (%1, %2, 2, '%3')")
                  .arg(codigo)
                  .arg(TextoSQL(nome))
                  .arg(entrada));
    r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, cdComposicaoRacaoAtual) "
                             "VALUES (%1, 1, 'A', '%2', %3)")
                  .arg(codigo)
                  .arg(entrada)
                  .arg(composicao.isEmpty() ? QStringLiteral("NULL") : composicao));
    if (!fases.isEmpty())
        r.Executa(QStringLiteral("UPDATE efabTipoRacao SET %1 WHERE cdRacao = %2 AND cdEmpresa = 1").arg(fases).arg(codigo));
}
// The generators follow the keys written by hand, as the screens' keys would.
inline void AlcancaChaves(TvdQuery& q) {
    mrSQLFirebird.AlcancaMaiorChave(q, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"));
    mrSQLFirebird.AlcancaMaiorChave(q, QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"));
    mrSQLFirebird.AlcancaMaiorChave(q, QStringLiteral("efabLancamentoNucleo"), QStringLiteral("cdLancamentoNucleo"));
}
inline void Cria(TRebanhoTeste& r, TvdQuery& q) {
    r.Executa(QStringLiteral("INSERT INTO efabConfig (cdConfig, cdEmpresa, flProduzRacaoPeloConsumo, flControlaEstoqueI, "
                             "flControlaEstoqueN, nuDecimaisQtdade, flCusto) VALUES (1, 1, 'S', 'S', 'S', 3, 'P')"));
    r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (1, 'MILHO', 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (1, 1, 'A', 0)"));
    r.Executa(QStringLiteral("INSERT INTO efabNucleo (cdNucleo, nmNucleo, cdGrupoRacao) VALUES (1, 'NUCLEO A', 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoNucleo (cdNucleo, cdEmpresa, flSituacao) VALUES (1, 1, 'A')"));
    Racao(r, kPronta, QStringLiteral("PRONTA"), QLatin1Char('C'), {}, QStringLiteral("flMaternidade = 'S', flTerminacao = 'S'"));
    Racao(r, kFabricada, QStringLiteral("FABRICADA"), QLatin1Char('P'), QStringLiteral("10"), QStringLiteral("flCreche = 'S'"));
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (10, 2, '1900-01-01', 1000, 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) "
                             "VALUES (1, 10, 1, NULL, 600)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) "
                             "VALUES (2, 10, NULL, 1, 400)"));
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (1, 1, 1, '2024-01-02', 'C', 1000, 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, "
                             "flTipoLancamento, qtNucleo, vlUnitario) VALUES (1, 1, 1, '2024-01-02', 'C', 5000, 3)"));
    AlcancaChaves(q);
    CarregaConfiguracaoFabrica(q);
}
}  // namespace FabricaTeste

class TTesteFabrica : public TTesteRebanho {
protected:
    static constexpr int kPronta = FabricaTeste::kPronta, kFabricada = FabricaTeste::kFabricada, kMilho = FabricaTeste::kMilho,
                         kNucleo = FabricaTeste::kNucleo;

    void SetUp() override {
        TTesteRebanho::SetUp();
        FabricaTeste::Cria(r, q);
    }
    void TearDown() override {
        ConfiguracaoFabrica = TConfiguracaoFabrica();
        ContextoLancamentoRacao = TContextoLancamentoRacao();
        TTesteRebanho::TearDown();
    }

    void racao(int codigo, const QString& nome, QChar entrada, const QString& composicao, const QString& fases) {
        FabricaTeste::Racao(r, codigo, nome, entrada, composicao, fases);
    }
    void alcancaChaves() { FabricaTeste::AlcancaChaves(q); }
    // A ration launch written by hand (purchases, opening stock); answers its code.
    int lancaRacao(int racao, const QDate& data, const QString& tipo, double quantidade, double unitario = 0, int lote = 0,
                   int fase = -1, int origem = 0, int empresa = 1) {
        const int codigo = int(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")) + 1);
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                                 "qtRacao, vlUnitario, cdLote, cdFase, cdOrigemLancamento) VALUES (%1, %2, %3, %4, '%5', %6, %7, %8, %9, %10)")
                      .arg(codigo)
                      .arg(empresa)
                      .arg(racao)
                      .arg(mrSQLFirebird.getFormatedDate(data))
                      .arg(tipo)
                      .arg(NumeroSQL(quantidade, 5))
                      .arg(unitario > 0 ? NumeroSQL(unitario, 5) : QStringLiteral("NULL"))
                      .arg(lote ? QString::number(lote) : QStringLiteral("NULL"))
                      .arg(fase >= 0 ? QString::number(fase) : QStringLiteral("NULL"))
                      .arg(origem ? QString::number(origem) : QStringLiteral("NULL")));
        return codigo;
    }
    // A consumption through the herd writer; answers its code.
    int consome(int racao, double quantidade, const QDate& data, int lote = 0, int fase = 4, const QString& origem = {}) {
        TLancamentoRacao l;
        l.cdLancamentoRacao =
            QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")) + 1);
        l.cdEmpresa = QStringLiteral("1");
        l.cdRacao = QString::number(racao);
        l.cdLote = lote ? QString::number(lote) : QString();
        l.cdFase = QString::number(fase);
        l.data = data;
        l.quantidade = quantidade;
        l.cdOrigem = origem;
        mrSQLFirebird.InsereLancamentoRacao(q, l);
        return l.cdLancamentoRacao.toInt();
    }

    QVariant valor(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.IsEmpty() ? QVariant() : c.Fields(0).Value();
    }
    int conta(const QString& sql) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }
};
