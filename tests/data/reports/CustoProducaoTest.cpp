// Production cost over a cost fixture of farm 1 in the first quarter of 2026 (a farm without a
// nursery phase unless a case says otherwise); every expected value is worked out by hand below.
//
// Revenue: income movement 800 (account 13, group 2); sows 1200 and boars 900 sold (group 17,
//   accounts 4 and 5); lots sold 5000 in phase 5 (account 7), 2000 in phase 4 and 300 in phase 7
//   (account 6). Weight sold: lots 1000 + 500 + 100, sows and boars 250 + 300: W = 2150.
// Costs: salaries 1000 + 500 settled (account 14, group 6, split 50/50 over reproduction and
//   maternity; 700 still open); energy 300 (account 15, group 7, six zero percentages);
//   upkeep 400 (account 16, no apportionment row: left out); semen 0 (account 12: dropped);
//   note 1 (total 1000: feed purchase 600 on account 9, medicines 400 on account 8) paid 500 of
//   1000 -> 300 and 200; note 3 (total 100, account 9) paid in full -> 100; note 2 of total 0
//   paid 100 -> nothing; a sow bought for 2000, a boar for 3000, lots bought 1000 (phase 3) and
//   500 (phase 7); feed 150 kg at 2.00 = 300 (100 kg in phase 7, 50 kg in maternity);
//   vaccines 20/10 x 5 = 10 (phase 1) and 4 x 2.5 = 10 (phase 7, a vaccine without unit ratio);
//   material 3 x 7 = 21 (account 16, group 8, finishing).
// Depreciation (fixed): 36 500 over 10 years from 15/02/2026 -> 10 a day x 45 days = 450
//   (Feb 140, Mar 310); 3 650 over 1 year from 20/01/2025 -> 10 a day up to 19/01/2026 = 190
//   (Jan); split 10/20/30/40 by the farm's depreciation row: 640 = 64 + 128 + 192 + 256.
//   An installation without useful life and one without a start date add nothing.
// Totals: revenue 10200; variable 9241; fixed 640; cost 9881; result 319.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "data/reports/mrSQLCustoProducao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace {

using TC = TmrSQLCustoProducao;

const QDate kInicio(2026, 1, 1), kFim(2026, 3, 31);
constexpr double kPeso = 2150;

// One line of CustoProducao (or of the statement), the columns the tests read.
struct TLinha {
    double valor = 0, peso = 0, kg = 0;
    std::map<QString, double> colunas;
    int rateado = 0;
    QString nmConta, somaPeso, custo;
};

class CustoProducao : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        ContextoGranja.flCreche = QStringLiteral("N");
        FabricaTeste::Cria(r, q);
        fixture();
    }
    void TearDown() override {
        ConfiguracaoFabrica = TConfiguracaoFabrica();
        TTesteRelatorios::TearDown();
    }

    void x(const QString& sql) { r.Executa(sql); }
    QString d(const QDate& data) { return mrSQLFirebird.getFormatedDate(data); }

    void rateio(int conta, int empresa, std::array<double, 6> p) {
        x(QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioReproducao, rateioMaternidade, rateioPreCreche, "
                         "rateioCreche, rateioRecria, rateioTerminacao) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
              .arg(conta)
              .arg(empresa)
              .arg(p[0])
              .arg(p[1])
              .arg(p[2])
              .arg(p[3])
              .arg(p[4])
              .arg(p[5]));
    }
    void movimento(int conta, double valor, const QDate& data, const QString& situacao = QStringLiteral("F"), int nota = 0) {
        x(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, dtMovimento, flSituacao, cdNota) "
                         "VALUES (%1, %2, 1, %3, %4, '%5', %6)")
              .arg(++m_mov)
              .arg(conta ? QString::number(conta) : QStringLiteral("NULL"))
              .arg(valor)
              .arg(d(data))
              .arg(situacao)
              .arg(nota ? QString::number(nota) : QStringLiteral("NULL")));
    }
    void nota(int codigo, double total, const std::vector<std::pair<int, double>>& linhas) {
        x(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, vlTotalNota) VALUES (%1, 1, 'N%1', %2)").arg(codigo).arg(total));
        for (const auto& [conta, valor] : linhas)
            x(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (%1, 1, %2, %3, %4)")
                  .arg(++m_contaNota)
                  .arg(codigo)
                  .arg(conta)
                  .arg(valor));
    }
    void lote(int fase, const QString& tipo, const QString& tipoVenda, const QDate& data, double peso, double valor,
              const QString& mult = {}) {
        TMovimentoTeste m{r.Lote1, fase, tipo, data, tipo == QLatin1String("C") ? 10 : -10, QDate(2025, 10, 1)};
        m.tipoVenda = tipoVenda;
        m.peso = peso;
        const int k = grava(m);
        x(QStringLiteral("UPDATE emrMovAnimais SET Valor = %1, flTipoVendaMult = %2 WHERE cdMovAnimais = %3")
              .arg(valor)
              .arg(mult.isEmpty() ? QStringLiteral("NULL") : TextoSQL(mult))
              .arg(k));
    }
    void instalacao(int codigo, int empresa, double valor, const QString& vida, const QDate& inicio) {
        x(QStringLiteral("INSERT INTO emrInstalacao (cdInstalacao, cdEmpresa, nmInstalacao, vlInstalacao, VidaUtil, dtInicio) "
                         "VALUES (%1, %2, 'I%1', %3, %4, %5)")
              .arg(codigo)
              .arg(empresa)
              .arg(valor)
              .arg(vida)
              .arg(inicio.isValid() ? d(inicio) : QStringLiteral("NULL")));
    }
    // Datas with the days of the period kept twice, once per farm, as the sow stock leaves it.
    void datas(const QDate& de, const QDate& ate) {
        RecriaTabelaTemp(QStringLiteral("Datas"));
        const QString t = RetornaTabelaTemp(QStringLiteral("Datas"));
        int codigo = 0;
        for (int empresa : {1, 2})
            for (QDate dia = de; dia <= ate; dia = dia.addDays(1))
                x(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data) VALUES (%2, %3, %4)").arg(t).arg(++codigo).arg(empresa).arg(d(dia)));
    }

    void fixture() {
        x(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (5, 'FORNECEDOR', 'A')"));
        // finance movements on apportioned accounts
        rateio(14, 1, {50, 50, 0, 0, 0, 0});
        rateio(15, 1, {0, 0, 0, 0, 0, 0});
        rateio(13, 1, {0, 0, 0, 0, 50, 50});
        rateio(12, 1, {100, 0, 0, 0, 0, 0});
        rateio(9, 1, {0, 0, 0, 100, 0, 0});
        rateio(8, 1, {25, 25, 25, 25, 0, 0});
        rateio(-1, 1, {10, 20, 30, 40, 0, 0});
        rateio(-1, 2, {100, 0, 0, 0, 0, 0});
        movimento(14, -1000, QDate(2026, 1, 10));
        movimento(14, -500, QDate(2026, 2, 10));
        movimento(14, -700, QDate(2026, 3, 10), QStringLiteral("A"));
        movimento(14, -800, QDate(2025, 12, 31));  // before the period
        movimento(15, -300, QDate(2026, 3, 5));
        movimento(16, -400, QDate(2026, 3, 5));
        movimento(12, 0, QDate(2026, 3, 5));
        movimento(13, 800, QDate(2026, 2, 20));
        // notes: one paid in part, one of total 0, one paid in full
        nota(1, 1000, {{9, 600}, {8, 400}});
        movimento(0, -500, QDate(2026, 3, 10), QStringLiteral("F"), 1);
        movimento(0, -500, QDate(2026, 4, 10), QStringLiteral("A"), 1);
        nota(2, 0, {{9, 100}});
        movimento(0, -100, QDate(2026, 3, 11), QStringLiteral("F"), 2);
        nota(3, 100, {{9, 100}});
        movimento(0, -100, QDate(2026, 1, 11), QStringLiteral("F"), 3);
        // sows and boars bought and sold
        const int comprada = r.InsereMatriz(QStringLiteral("CP-1"), QDate(2026, 1, 15));
        x(QStringLiteral("UPDATE emrMatriz SET cdEntidade = 5, vlCompra = 2000, PesoEntrada = 150 WHERE cdMatriz = %1").arg(comprada));
        const int propria = r.InsereMatriz(QStringLiteral("CP-2"), QDate(2026, 1, 16));
        x(QStringLiteral("UPDATE emrMatriz SET cdEntidade = 0, vlCompra = 999, PesoEntrada = 99 WHERE cdMatriz = %1").arg(propria));
        const int macho = r.InsereReprodutor(QStringLiteral("RP-1"), QDate(2026, 2, 1));
        x(QStringLiteral("UPDATE emrReprodutor SET cdEntidade = 5, vlCompra = 3000, PesoEntrada = 200, flEhSemen = 'N' WHERE cdReprodutor = %1")
              .arg(macho));
        const int semen = r.InsereReprodutor(QStringLiteral("SM-1"), QDate(2026, 2, 2));
        x(QStringLiteral("UPDATE emrReprodutor SET vlCompra = 50, flEhSemen = 'S' WHERE cdReprodutor = %1").arg(semen));
        const int vendaM = r.InsereVenda(comprada, QDate(2026, 3, 20));
        x(QStringLiteral("UPDATE emrVenda SET flAnimal = 'M', Valor = 1200, PesoSaida = 250 WHERE cdVenda = %1").arg(vendaM));
        const int vendaR = r.InsereVenda(0, QDate(2026, 3, 21), {}, macho);
        x(QStringLiteral("UPDATE emrVenda SET flAnimal = 'R', Valor = 900, PesoSaida = 300 WHERE cdVenda = %1").arg(vendaR));
        // lots bought and sold
        lote(3, QStringLiteral("C"), {}, QDate(2026, 1, 5), 60, 1000);
        lote(7, QStringLiteral("C"), {}, QDate(2026, 1, 6), 30, 500);
        lote(5, QStringLiteral("V"), QStringLiteral("N"), QDate(2026, 3, 15), 1000, 5000, QStringLiteral("L"));  // a selection sale (the column keeps one letter)
        lote(4, QStringLiteral("V"), QStringLiteral("N"), QDate(2026, 3, 16), 500, 2000);
        lote(7, QStringLiteral("V"), QStringLiteral("L"), QDate(2026, 2, 16), 100, 300, QStringLiteral("A"));
        lote(6, QStringLiteral("V"), QStringLiteral("D"), QDate(2026, 2, 17), 70, 999);  // a donation is no sale
        // feed: 1000 kg bought at 2.00, then 100 kg used in phase 7 and 50 kg in maternity
        lancaRacao(QDate(2025, 12, 1), QStringLiteral("C"), 1000, 2.0, 0, -1);
        lancaRacao(QDate(2026, 2, 10), QStringLiteral("U"), -100, 0, r.Lote1, 7);
        lancaRacao(QDate(2026, 3, 10), QStringLiteral("U"), -50, 0, 0, 2);
        // vaccines and medicines: one of 10 consumption units per purchase unit, one without a ratio
        x(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, relacaoUnidade) VALUES (1, 'VAC A', 10)"));
        x(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, relacaoUnidade) VALUES (2, 'VAC B', 0)"));
        vacina(1, 1, QStringLiteral("U"), -20, 5, QDate(2026, 1, 20), 1);
        vacina(2, 2, QStringLiteral("U"), -4, 2.5, QDate(2026, 2, 20), 7);
        vacina(3, 1, QStringLiteral("C"), 100, 5, QDate(2026, 1, 2), 1);
        // a material on the upkeep account
        x(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, cdConta) VALUES (1, 'PREGO', 16)"));
        x(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, flTipoLancamento, dtLancamento, "
                         "qtMaterial, vlCustoAtual, cdFase) VALUES (1, 1, 1, 'U', %1, -3, 7, 6)")
              .arg(d(QDate(2026, 3, 3))));
        // installations
        instalacao(1, 1, 36500, QStringLiteral("10"), QDate(2026, 2, 15));
        instalacao(2, 1, 3650, QStringLiteral("1"), QDate(2025, 1, 20));
        instalacao(3, 1, 9999, QStringLiteral("0"), QDate(2026, 1, 1));
        instalacao(4, 2, 7300, QStringLiteral("2"), QDate(2026, 3, 1));
        datas(kInicio, QDate(2026, 4, 30));
    }
    void lancaRacao(const QDate& data, const QString& tipo, double qt, double unitario, int lote, int fase) {
        x(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, qtRacao, "
                         "vlUnitario, cdLote, cdFase) VALUES (%1, 1, %2, %3, '%4', %5, %6, %7, %8)")
              .arg(++m_racao)
              .arg(FabricaTeste::kPronta)
              .arg(d(data))
              .arg(tipo)
              .arg(NumeroSQL(qt, 5))
              .arg(unitario > 0 ? NumeroSQL(unitario, 5) : QStringLiteral("NULL"))
              .arg(lote ? QString::number(lote) : QStringLiteral("NULL"))
              .arg(fase >= 0 ? QString::number(fase) : QStringLiteral("NULL")));
    }
    void vacina(int codigo, int vacina, const QString& tipo, double qt, double custo, const QDate& data, int fase) {
        x(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, qtVacina, "
                         "vlCustoAtual, cdFase) VALUES (%1, 1, %2, %3, '%4', %5, %6, %7)")
              .arg(codigo)
              .arg(vacina)
              .arg(d(data))
              .arg(tipo)
              .arg(qt)
              .arg(custo)
              .arg(fase));
    }

    // Runs the report; false when it was cancelled.
    bool gera(QChar detalhe, QChar agrupamento, int opcaoPeso = 0, int tipoValor = 0, const QDate& inicio = kInicio, const QDate& fim = kFim,
              const TProgressoDados& progresso = {}) {
        return TC::GeraCustoProducao(q, aux, inicio, fim, detalhe, agrupamento, opcaoPeso, tipoValor, progresso,
                                     [this](const QString& t) { avisos << t; });
    }
    // The lines of CustoProducao summed by (Grupo, flTipo, group, account), the accounts as text.
    using TChave = std::tuple<QString, QString, int, QString>;
    std::map<TChave, TLinha> linhas(const QStringList& extras = {}) {
        TvdQuery l(&r.Conexao());
        l.SQL() << QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("CustoProducao"));
        l.Open();
        std::map<TChave, TLinha> m;
        for (; !l.Eof(); l.Next()) {
            const TChave k{l.FieldByName(QStringLiteral("Grupo")).AsString().trimmed(), l.FieldByName(QStringLiteral("flTipo")).AsString().trimmed(),
                           int(l.FieldByName(QStringLiteral("cdGrupoConta")).AsInteger()), l.FieldByName(QStringLiteral("cdConta")).AsString().trimmed()};
            TLinha& x = m[k];
            x.valor += l.FieldByName(QStringLiteral("Valor")).AsFloat();
            x.peso += l.FieldByName(QStringLiteral("Peso")).AsFloat();
            x.kg += l.FieldByName(QStringLiteral("ValorKgVendido")).AsFloat();
            x.nmConta = l.FieldByName(QStringLiteral("nmConta")).AsString().trimmed();
            x.somaPeso = l.FieldByName(QStringLiteral("flSomarTotalPeso")).AsString().trimmed();
            x.custo = l.FieldByName(QStringLiteral("flCusto")).AsString().trimmed();
            for (const QString& c : extras) x.colunas[c] += l.FieldByName(c).AsFloat();
            if (extras.contains(QStringLiteral("vlReproducao"))) x.rateado = std::max(x.rateado, int(l.FieldByName(QStringLiteral("flRateado")).AsInteger()));
        }
        return m;
    }
    static TChave k(const char* grupo, const char* tipo, int cdGrupo, const char* conta = "") {
        return {QLatin1String(grupo), QLatin1String(tipo), cdGrupo, QLatin1String(conta)};
    }
    // The statement's rows by (Grupo, flTipo, group, account).
    std::map<TChave, std::map<QString, QVariant>> demonstrativo(const QStringList& colunas) {
        std::map<TChave, std::map<QString, QVariant>> m;
        for (q.First(); !q.Eof(); q.Next()) {
            const TChave c{q.FieldByName(QStringLiteral("Grupo")).AsString().trimmed(), q.FieldByName(QStringLiteral("flTipo")).AsString().trimmed(),
                           int(q.FieldByName(QStringLiteral("cdGrupoConta")).AsInteger()), q.FieldByName(QStringLiteral("cdConta")).AsString().trimmed()};
            for (const QString& col : colunas) m[c][col] = q.FieldByName(col).Value();
        }
        return m;
    }

    TvdQuery aux{&r.Conexao()};
    QStringList avisos;
    int m_mov = 1000, m_contaNota = 1000, m_racao = 1000;
};

const QStringList kFasesCol{QStringLiteral("vlReproducao"), QStringLiteral("vlMaternidade"), QStringLiteral("vlPreCreche"),
                            QStringLiteral("vlCreche"),     QStringLiteral("vlRecria"),      QStringLiteral("vlTerminacao")};

TEST_F(CustoProducao, GeralResumidoLinhasETotais) {
    ASSERT_TRUE(gera(QLatin1Char('R'), QLatin1Char('G')));
    auto m = linhas();
    const std::map<TChave, double> esperado{
        {k("E", "E", 2), 800},   {k("E", "E", 17), 2100 + 7300}, {k("S", "S", 6), 1500}, {k("S", "S", 7), 300},
        {k("S", "S", 4), 400},   {k("S", "S", 5), 200},          {k("S", "S", 1), 6500}, {k("S", "S", 2), 300},
        {k("S", "S", 3), 20},    {k("S", "S", 8), 21},           {k("S", "F", 9999), 640},
        {k("X", "X", 0), 319},   {k("E", "X", 0), 10200},        {k("S", "X", 0), 9881}, {k("S", "S", 0), 9241},
        {k("S", "F", 0), 640}};
    for (const auto& [chave, valor] : esperado) {
        SCOPED_TRACE(std::get<0>(chave).toStdString() + std::get<1>(chave).toStdString() + " " + std::to_string(std::get<2>(chave)));
        ASSERT_EQ(m.count(chave), 1u);
        EXPECT_NEAR(m[chave].valor, valor, 1e-6);
        EXPECT_NEAR(m[chave].kg, valor / kPeso, 1e-5);  // every per-kg value over W = 2150 (some kept to 5 decimals)
    }
    // nothing else: the semen account of value 0, the upkeep movement without apportionment
    // and the open salary are not there
    EXPECT_EQ(m.size(), esperado.size());
    EXPECT_EQ(m[k("S", "S", 2)].custo, QStringLiteral("S"));
    EXPECT_NEAR(m[k("S", "S", 1)].peso, 150 + 200 + 60 + 30, 1e-9);
    EXPECT_EQ(avisos, QStringList());  // every installation has its start date

    // the statement opened over it: totals in the header columns, shares of the lines
    const auto s = demonstrativo({QStringLiteral("ValorConta"), QStringLiteral("PercentualConta"), QStringLiteral("PesoTotalVenda"),
                                  QStringLiteral("flImprimeNegrito"), QStringLiteral("flImprimeDetalhe")});
    EXPECT_NEAR(s.at(k("X", "X", 0)).at(QStringLiteral("ValorConta")).toDouble(), 319, 1e-6);
    EXPECT_DOUBLE_EQ(s.at(k("X", "X", 0)).at(QStringLiteral("PercentualConta")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(s.at(k("E", "X", 0)).at(QStringLiteral("PercentualConta")).toDouble(), 100);
    // (the totals enter the statement as literals of 5 decimals)
    EXPECT_NEAR(s.at(k("E", "E", 2)).at(QStringLiteral("PercentualConta")).toDouble(), 800.0 / 10200 * 100, 1e-4);
    EXPECT_NEAR(s.at(k("S", "F", 9999)).at(QStringLiteral("PercentualConta")).toDouble(), 640.0 / 9881 * 100, 1e-4);
    EXPECT_NEAR(s.at(k("S", "S", 6)).at(QStringLiteral("PesoTotalVenda")).toDouble(), kPeso, 1e-9);
    EXPECT_EQ(s.at(k("S", "X", 0)).at(QStringLiteral("flImprimeNegrito")).toString(), QStringLiteral("S"));
    EXPECT_EQ(s.at(k("S", "S", 6)).at(QStringLiteral("flImprimeNegrito")).toString(), QStringLiteral("N"));
    EXPECT_EQ(s.at(k("S", "S", 6)).at(QStringLiteral("flImprimeDetalhe")).toString(), QStringLiteral("N"));
}

TEST_F(CustoProducao, SemPesoVendidoOValorPorQuiloEOProprioValor) {
    // April: only the 10-year installation (30 days) and nothing sold
    ASSERT_TRUE(gera(QLatin1Char('R'), QLatin1Char('G'), 0, 0, QDate(2026, 4, 1), QDate(2026, 4, 30)));
    auto m = linhas();
    EXPECT_NEAR(m[k("S", "F", 9999)].valor, 300, 1e-6);
    EXPECT_NEAR(m[k("S", "F", 9999)].kg, 300, 1e-6);
    EXPECT_NEAR(m[k("X", "X", 0)].valor, -300, 1e-6);  // a loss stays on the result line
    EXPECT_NEAR(q.FieldByName(QStringLiteral("PesoTotalVenda")).AsFloat(), 0, 1e-9);
}

TEST_F(CustoProducao, PorContaComNomesEContasDasVendasDeLotes) {
    struct TCaso {
        const char* sistema;
        const char* contaFase5;
        const char* nomeFase5;
        const char* contaFase4;
        const char* nomeFase4;
        double valorFase4;
    };
    for (const TCaso& c : {TCaso{"10", "7", "VENDA DE ANIMAIS DE RECRIA E T", "6", "VENDA DE LOTES E OUTRAS SAÍDAS", 2300},
                           TCaso{"12", "2007", "VENDA DE ANIMAIS DE RECRIA E T - Seleção", "1006", "VENDA DE LOTES E OUTRAS SAÍDAS - Abate", 2300}}) {
        SCOPED_TRACE(c.sistema);
        vdAplicacao.SetSistema(QLatin1String(c.sistema));
        ASSERT_TRUE(gera(QLatin1Char('C'), QLatin1Char('G')));
        auto m = linhas();
        EXPECT_NEAR(m[k("E", "E", 17, c.contaFase5)].valor, 5000, 1e-6);
        EXPECT_EQ(m[k("E", "E", 17, c.contaFase5)].nmConta, QString::fromUtf8(c.nomeFase5));
        EXPECT_NEAR(m[k("E", "E", 17, c.contaFase4)].valor, c.valorFase4, 1e-6);  // phases 4 and 7 together
        EXPECT_EQ(m[k("E", "E", 17, c.contaFase4)].nmConta, QString::fromUtf8(c.nomeFase4));
        EXPECT_EQ(m[k("E", "E", 17, c.contaFase4)].somaPeso, QStringLiteral("S"));
        EXPECT_NEAR(m[k("E", "E", 17, "4")].valor, 1200, 1e-6);
        EXPECT_EQ(m[k("E", "E", 17, "4")].somaPeso, QStringLiteral("N"));
        EXPECT_EQ(m[k("E", "E", 17, "4")].nmConta, QStringLiteral("CARCAÇA DE MATRIZ"));
        EXPECT_NEAR(m[k("E", "E", 17, "5")].valor, 900, 1e-6);
        EXPECT_NEAR(m[k("S", "S", 1, "1")].valor, 2000, 1e-6);
        EXPECT_NEAR(m[k("S", "S", 1, "2")].valor, 3000, 1e-6);
        EXPECT_NEAR(m[k("S", "S", 1, "3")].valor, 1500, 1e-6);
        EXPECT_NEAR(m[k("S", "S", 4, "9")].valor, 400, 1e-6);  // 300 of note 1 and 100 of note 3
        EXPECT_NEAR(m[k("S", "S", 5, "8")].valor, 200, 1e-6);
        EXPECT_NEAR(m[k("S", "S", 6, "14")].valor, 1500, 1e-6);
        EXPECT_NEAR(m[k("S", "S", 3, "-2")].valor, 20, 1e-6);
        EXPECT_NEAR(m[k("S", "S", 2, "-1")].valor, 300, 1e-6);
        EXPECT_NEAR(m[k("S", "S", 8, "16")].valor, 21, 1e-6);
        EXPECT_NEAR(m[k("S", "F", 9999, "-6")].valor, 640, 1e-6);
        EXPECT_EQ(m.count(k("S", "S", 8, "")), 0u);
        EXPECT_NEAR(m[k("X", "X", 0)].valor, 319, 1e-6);
    }
}

TEST_F(CustoProducao, PorFaseSemCrecheENaGranjaComCreche) {
    struct TCaso {
        const char* flCreche;
        double racaoPre, racaoCreche, vacinaPre, vacinaCreche, vendaPre, vendaCreche;
    };
    for (const TCaso& c : {TCaso{"N", 200, 0, 10, 0, 300, 2000}, TCaso{"S", 0, 200, 0, 10, 0, 2300}}) {
        SCOPED_TRACE(c.flCreche);
        ContextoGranja.flCreche = QLatin1String(c.flCreche);
        ASSERT_TRUE(gera(QLatin1Char('C'), QLatin1Char('F')));
        auto m = linhas(kFasesCol);
        const auto fases = [&](const TChave& ch) {
            std::array<double, 6> v{};
            for (int i = 0; i < 6; ++i) v[i] = std::round(m[ch].colunas[kFasesCol[i]] * 1000) / 1000;
            return v;
        };
        using A = std::array<double, 6>;
        EXPECT_EQ(fases(k("S", "S", 2, "-1")), (A{0, 100, c.racaoPre, c.racaoCreche, 0, 0}));   // feed
        EXPECT_EQ(fases(k("S", "S", 3, "-2")), (A{10, 0, c.vacinaPre, c.vacinaCreche, 0, 0}));
        EXPECT_EQ(fases(k("E", "E", 17, "6")), (A{0, 0, c.vendaPre, c.vendaCreche, 0, 0}));
        EXPECT_EQ(fases(k("E", "E", 17, "7")), (A{0, 0, 0, 0, 5000, 0}));
        EXPECT_EQ(fases(k("S", "S", 1, "3")), (A{0, 0, 1000, 0, 0, 0}));  // the purchase in phase 7 goes nowhere
        EXPECT_EQ(fases(k("S", "S", 1, "1")), (A{2000, 0, 0, 0, 0, 0}));
        EXPECT_EQ(fases(k("E", "E", 17, "5")), (A{900, 0, 0, 0, 0, 0}));
        EXPECT_EQ(fases(k("S", "S", 8, "16")), (A{0, 0, 0, 0, 0, 21}));
        EXPECT_EQ(fases(k("S", "S", 6, "14")), (A{750, 750, 0, 0, 0, 0}));
        EXPECT_EQ(fases(k("E", "E", 2, "13")), (A{0, 0, 0, 0, 400, 400}));
        EXPECT_EQ(fases(k("S", "S", 4, "9")), (A{0, 0, 0, 400, 0, 0}));  // each note's share, not a mix of sums
        EXPECT_EQ(fases(k("S", "S", 5, "8")), (A{50, 50, 50, 50, 0, 0}));
        EXPECT_EQ(fases(k("S", "F", 9999, "-6")), (A{64, 128, 192, 256, 0, 0}));
        // the account whose six percentages are zero
        EXPECT_EQ(fases(k("S", "S", 7, "15")), (A{0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(m[k("S", "S", 7, "15")].rateado, 1);
        EXPECT_EQ(m[k("S", "S", 6, "14")].rateado, 0);
        // total lines sum the phases of their own lines; the result carries none
        EXPECT_EQ(fases(k("S", "F", 0)), (A{64, 128, 192, 256, 0, 0}));
        EXPECT_EQ(fases(k("X", "X", 0)), (A{0, 0, 0, 0, 0, 0}));

        // the statement marks the line without apportionment
        const auto s = demonstrativo({QStringLiteral("FlagSemRateio"), QStringLiteral("vlCreche")});
        EXPECT_EQ(s.at(k("S", "S", 7, "15")).at(QStringLiteral("FlagSemRateio")).toString(), QStringLiteral("*"));
        EXPECT_EQ(s.at(k("S", "S", 6, "14")).at(QStringLiteral("FlagSemRateio")).toString(), QString());
    }
}

TEST_F(CustoProducao, DepreciacaoPorMesENoPeriodoComPesoPorMes) {
    ASSERT_TRUE(gera(QLatin1Char('C'), QLatin1Char('M')));
    QStringList meses;
    for (int i = 1; i <= 12; ++i) meses << QStringLiteral("vlMes%1").arg(i, 2, 10, QLatin1Char('0'));
    auto m = linhas(meses);
    TLinha& dep = m[k("S", "F", 9999, "-6")];
    EXPECT_NEAR(dep.colunas[QStringLiteral("vlMes01")], 190, 1e-6);
    EXPECT_NEAR(dep.colunas[QStringLiteral("vlMes02")], 140, 1e-6);
    EXPECT_NEAR(dep.colunas[QStringLiteral("vlMes03")], 310, 1e-6);
    EXPECT_NEAR(dep.colunas[QStringLiteral("vlMes04")], 0, 1e-6);
    EXPECT_NEAR(m[k("S", "S", 6, "14")].colunas[QStringLiteral("vlMes01")], 1000, 1e-6);
    EXPECT_NEAR(m[k("S", "F", 0)].colunas[QStringLiteral("vlMes03")], 310, 1e-6);
    // the result of March: sows, boars and lots sold less energy, note 1's two shares, feed,
    // material and depreciation
    EXPECT_NEAR(m[k("X", "X", 0)].colunas[QStringLiteral("vlMes03")], 1200 + 900 + 5000 + 2000 - (300 + 300 + 200 + 100 + 21 + 310), 1e-6);

    // per kilogram by month and quarter: a month without sales divides by 1 (January), February
    // by 100, March by 1500 of lots + 550 of sows and boars (only the lots' 1500 with option 3)
    struct TCaso {
        char agrupamento;
        int opcao;
        const char* coluna;
        double esperado;
    };
    for (const TCaso& c : {TCaso{'M', 0, "vlMes01", 190.0}, TCaso{'M', 0, "vlMes02", 140.0 / 100}, TCaso{'M', 0, "vlMes03", 310.0 / 2050},
                           TCaso{'M', 3, "vlMes03", 310.0 / 1500}, TCaso{'T', 0, "vlTri01", 640.0 / (1 + 100 + 2050)},
                           TCaso{'S', 3, "vlSem01", 640.0 / (1 + 100 + 1500 + 1 + 1 + 1)}, TCaso{'F', 0, "vlCreche", 256.0 / kPeso},
                           TCaso{'F', 3, "ValorConta", 640.0 / 1600}, TCaso{'G', 0, "ValorConta", 640.0}}) {  // the general grouping offers no per-kg view
        SCOPED_TRACE(std::string(1, c.agrupamento) + " " + c.coluna + " " + std::to_string(c.opcao));
        ASSERT_TRUE(gera(QLatin1Char('C'), QLatin1Char(c.agrupamento), c.opcao, 1));
        const bool porMes = c.agrupamento != 'F' && c.agrupamento != 'G';
        const auto s = demonstrativo(porMes ? QStringList{QLatin1String(c.coluna), QStringLiteral("Ano")} : QStringList{QLatin1String(c.coluna)});
        EXPECT_NEAR(s.at(k("S", "F", 9999, "-6")).at(QLatin1String(c.coluna)).toDouble(), c.esperado, 1e-9);
        if (porMes) EXPECT_EQ(s.at(k("S", "F", 9999, "-6")).at(QStringLiteral("Ano")).toInt(), 2026);
    }
}

TEST_F(CustoProducao, DepreciacaoDeTodasAsGranjasEInstalacaoSemInicio) {
    instalacao(5, 1, 1000, QStringLiteral("5"), {});
    ASSERT_TRUE(gera(QLatin1Char('C'), QLatin1Char('F')));
    ASSERT_EQ(avisos.size(), 1);  // the report went on after the attention message
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("Instalações/Equipamentos")));
    auto m = linhas(kFasesCol);
    EXPECT_NEAR(m[k("S", "F", 9999, "-6")].valor, 640, 1e-6);

    // every farm: farm 2's installation (10 a day over March) split by farm 2's own row,
    // each day once although Datas keeps a row per farm
    EscolheGranja(QStringLiteral("0"));
    ASSERT_TRUE(gera(QLatin1Char('C'), QLatin1Char('F')));
    m = linhas(kFasesCol);
    TLinha& dep = m[k("S", "F", 9999, "-6")];
    EXPECT_NEAR(dep.valor, 640 + 310, 1e-6);
    EXPECT_NEAR(dep.colunas[QStringLiteral("vlReproducao")], 64 + 310, 1e-6);
    EXPECT_NEAR(dep.colunas[QStringLiteral("vlCreche")], 256, 1e-6);
}

// The depreciation counts every day of the period whatever Datas held before: the fixture's
// days, nothing at all, or the few days a week calendar left there.
TEST_F(CustoProducao, DepreciacaoNaoDependeDeQuemPreencheuDatas) {
    const QString t = RetornaTabelaTemp(QStringLiteral("Datas"));
    const auto depreciacao = [&] {
        EXPECT_TRUE(gera(QLatin1Char('C'), QLatin1Char('F')));
        return linhas(kFasesCol)[k("S", "F", 9999, "-6")];
    };
    const TLinha preenchida = depreciacao();
    EXPECT_NEAR(preenchida.valor, 640, 1e-6);
    RecriaTabelaTemp(QStringLiteral("Datas"));
    const TLinha vazia = depreciacao();
    RecriaTabelaTemp(QStringLiteral("Datas"));
    for (QDate dia(2026, 2, 16); dia <= QDate(2026, 2, 22); dia = dia.addDays(1))
        x(QStringLiteral("INSERT INTO %1 (cdEmpresa, Data) VALUES (1, %2)").arg(t, d(dia)));
    const TLinha semana = depreciacao();
    for (const TLinha* l : {&vazia, &semana}) {
        EXPECT_NEAR(l->valor, preenchida.valor, 1e-6);
        for (const QString& c : kFasesCol) EXPECT_NEAR(l->colunas.at(c), preenchida.colunas.at(c), 1e-6) << c.toStdString();
    }
}

TEST_F(CustoProducao, CancelarDeixaAsLinhasEscritasENaoAbreORelatorio) {
    int passos = 0;
    TProgressoDados contagem;
    int maximo = 0;
    contagem.inicia = [&](int m, int) { maximo = m; };
    contagem.avanca = [&] { return ++passos > 0; };
    ASSERT_TRUE(gera(QLatin1Char('R'), QLatin1Char('G'), 0, 0, kInicio, kFim, contagem));
    EXPECT_EQ(maximo, 40);
    EXPECT_LE(passos, 40);
    EXPECT_TRUE(q.Active());

    // cancel after the second section: the finance lines stay, nothing else is there
    q.Close();
    passos = 0;
    TProgressoDados cancela;
    cancela.avanca = [&] { return ++passos < 4; };
    EXPECT_FALSE(gera(QLatin1Char('R'), QLatin1Char('G'), 0, 0, kInicio, kFim, cancela));
    EXPECT_FALSE(q.Active());
    const auto m = linhas();
    EXPECT_EQ(m.count(k("S", "S", 6)), 1u);
    EXPECT_EQ(m.count(k("S", "S", 4)), 1u);
    EXPECT_EQ(m.count(k("S", "S", 1)), 0u);
    EXPECT_EQ(m.count(k("X", "X", 0)), 0u);
}

class IndicadoresProducao : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
    }
};

TEST_F(IndicadoresProducao, PartosPorFemeaAno) {
    // 60 own farrowings and one nurse farrowing from January to March 2024 (91 days)
    const int matriz = r.InsereMatriz(QStringLiteral("PF-1"), QDate(2023, 1, 1));
    for (int i = 0; i < 60; ++i) {
        const QDate dia = QDate(2024, 1, 1).addDays(i);
        r.InserePartos(matriz, r.InsereCobertura(matriz, i + 1, dia.addDays(-114)), i + 1, dia, 10);
    }
    r.InserePartos(matriz, r.InsereCobertura(matriz, 99, QDate(2024, 2, 1), true), 99, QDate(2024, 2, 1), 0);
    r.InserePartos(matriz, r.InsereCobertura(matriz, 98, QDate(2024, 1, 1)), 98, QDate(2024, 4, 1), 0);  // after the period
    q.Close();
    // the standard farm's own farrowings in the quarter are none (they fall in June and November)
    EXPECT_NEAR(TC::RetornaPartosFemeaAno(q, QDate(2024, 1, 1), QDate(2024, 3, 31), 100), 365.25 * 0.6 / 91, 1e-9);
    EXPECT_DOUBLE_EQ(TC::RetornaPartosFemeaAno(q, QDate(2024, 1, 1), QDate(2024, 3, 31), 0), 0);
}

TEST_F(IndicadoresProducao, VendasDoPeriodoIdadeMediaSemAnimaisENula) {
    TMovimentoTeste v{r.Lote1, 6, QStringLiteral("V"), QDate(2026, 5, 10), -10, QDate(2026, 1, 10)};  // 120 days old
    v.tipoVenda = QStringLiteral("N");
    v.peso = 1100;
    grava(v);
    TMovimentoTeste w{r.Lote1, 6, QStringLiteral("V"), QDate(2026, 5, 20), -30, QDate(2026, 1, 10)};  // 130 days old
    w.tipoVenda = QStringLiteral("O");
    w.posAbate = 2;  // two more after slaughter
    w.peso = 3300;
    grava(w);
    TC::RetornaVendaAnimaisPeriodo(q, QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_EQ(q.FieldByName(QStringLiteral("AnimaisVendidos")).AsInteger(), 42);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("PesoVenda")).AsFloat(), 4400, 1e-9);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("IdadeMediaVenda")).AsFloat(), (120.0 * 10 + 130.0 * 32) / 42, 1e-9);

    // a sale row that carried no animals
    TMovimentoTeste z{r.Lote1, 6, QStringLiteral("V"), QDate(2026, 6, 10), 0, QDate(2026, 1, 10)};
    z.tipoVenda = QStringLiteral("N");
    grava(z);
    TC::RetornaVendaAnimaisPeriodo(q, QDate(2026, 6, 1), QDate(2026, 6, 30));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("IdadeMediaVenda")).IsNull());
}

TEST_F(IndicadoresProducao, CustoEquipamentoPorCicloEValoresMedios) {
    r.Executa(QStringLiteral("INSERT INTO emrInstalacao (cdInstalacao, cdEmpresa, flTipo, vlInstalacao, VidaUtil, dtInicio) VALUES "
                             "(1, 1, 'E', 36500, 10, '2026-01-01')"));
    r.Executa(QStringLiteral("INSERT INTO emrInstalacao (cdInstalacao, cdEmpresa, flTipo, vlInstalacao, VidaUtil, dtInicio) VALUES "
                             "(2, 1, 'P', 5000, 0, '2026-01-01')"));  // no useful life: counts nothing
    // 10 years of 100-day cycles: 36.5 cycles
    EXPECT_NEAR(TC::RetornaCustoEquipamentoCiclo(q, QStringLiteral("0"), QStringLiteral("100"), {}), 1000, 1e-6);
    const double i = 0.01, n = 36.5;
    EXPECT_NEAR(TC::RetornaCustoEquipamentoCiclo(q, QStringLiteral("0,01"), QStringLiteral("100"), QStringLiteral("E")),
                36500 / ((1 / i) * (1 - std::pow(1 / (1 + i), n))), 1e-4);
    EXPECT_DOUBLE_EQ(TC::RetornaCustoEquipamentoCiclo(q, QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("P")), 0);

    const int a = r.InsereMatriz(QStringLiteral("VM-1"), QDate(2026, 2, 1));
    const int b = r.InsereMatriz(QStringLiteral("VM-2"), QDate(2026, 2, 2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET vlCompra = 1000 WHERE cdMatriz = %1").arg(a));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET vlCompra = 3000 WHERE cdMatriz = %1").arg(b));
    // purchases come back as costs (negative), averaged over the sows that entered
    EXPECT_DOUBLE_EQ(TC::RetornaValorMedioMatriz(q, QDate(2026, 2, 1), QDate(2026, 2, 28)), -2000);
    EXPECT_DOUBLE_EQ(TC::RetornaValorMedioMacho(q, QDate(2026, 2, 1), QDate(2026, 2, 28)), 0);
}

}  // namespace
