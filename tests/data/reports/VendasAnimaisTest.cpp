// Sow, boar and lot-animal sale lists over sales written on the herd fixture; values by hand.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLVendasAnimais.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TV = TmrSQLVendasAnimais;

// SetUp writes two sow sales and two sow deaths in March 2026, and vendas() runs the list and
// copies it into a map. The copy matters because contaLinhas() reuses q to count the temporary
// tables and so closes the list.
class VendasAnimais : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        // two sales of March: a normal one of 210 kg for 840 and a carcass sale ('A') of 100 kg for 200
        normal = venda(QStringLiteral("V-NORMAL"), QStringLiteral("N"), 210, 840);
        // Different prices per kg, 4 for the normal sale and 2 for this one, make the period's
        // average differ from either.
        carcaca = venda(QStringLiteral("V-CARCACA"), QStringLiteral("A"), 100, 200);
        // a sow whose death was used: 300 on account 4; another booked to account 9
        aproveitada = morte(QStringLiteral("M-APROV"), 4);
        // Differs from the death above only by its account, so its absence from the list can be
        // put down to the account alone.
        morte(QStringLiteral("M-OUTRA"), 9);
    }
    // The weight goes both to the sale and to the sow's card. Returns the sale code, not the
    // sow's.
    int venda(const QString& id, const QString& tipo, double peso, double valor) {
        const int m = r.InsereMatriz(id, QDate(2025, 1, 10));
        const int v = r.InsereVenda(m, QDate(2026, 3, 10));
        r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = '%1', PesoSaida = %2, Valor = %3 WHERE cdVenda = %4").arg(tipo).arg(peso).arg(valor).arg(v));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET PesoSaida = %1 WHERE cdMatriz = %2").arg(peso).arg(m));
        return v;
    }
    // The weight of a dead sow is written only on her card, 150 kg, and her value only in the
    // finance row that points to the occurrence. Returns the occurrence code.
    int morte(const QString& id, int conta) {
        const int m = r.InsereMatriz(id, QDate(2025, 1, 10));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET PesoSaida = 150 WHERE cdMatriz = %1").arg(m));
        const int o = r.InsereOcorrencia(m, 1, QDate(2026, 3, 12));
        financeiro(conta, o, 300);
        return o;
    }
    // The key comes from the sequence, so a test can add rows beside those of SetUp. The date is
    // fixed at 12 March, whatever the date of the occurrence it points to.
    void financeiro(int conta, int origem, double valor) {
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, dtMovimento, cdOrigemMovimento) "
                                 "VALUES (GEN_ID(SEQ_EVDMOVFINANCEIRA, 1), %1, 1, %2, '2026-03-12', %3)")
                      .arg(conta)
                      .arg(valor)
                      .arg(origem));
    }
    int contaLinhas(const char* tabela) {
        Abre(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QLatin1String(tabela)));
        return static_cast<int>(q.Fields(0).AsInteger());
    }
    // Maps each sow's identification to four of her columns. The query's order is lost, and two
    // rows of one sow would merge, so size() counts sows. tipo is a quoted SQL list such as 'A',
    // and left empty it does not narrow the list.
    std::map<QString, std::map<QString, QVariant>> vendas(bool mortes, const QString& tipo = {}, const QString& animal = QStringLiteral("M")) {
        TV::RetornaVendaMatrizesReprodutores(q, {}, QDate(2026, 3, 1), QDate(2026, 3, 31), {}, animal, {}, 0, mortes, tipo);
        std::map<QString, std::map<QString, QVariant>> m;
        for (; !q.Eof(); q.Next())
            for (const char* c : {"vlVenda", "PesoSaida", "Valorkg", "TotalValorKg"})
                m[q.FieldByName(QStringLiteral("ID1")).AsString().trimmed()][QLatin1String(c)] = q.FieldByName(QLatin1String(c)).Value();
        return m;
    }
    int normal = 0, carcaca = 0, aproveitada = 0;
};

TEST_F(VendasAnimais, VendasDeMatrizesComTotaisDoPeriodo) {
    auto v = vendas(false, QStringLiteral("'A'"));
    ASSERT_EQ(v.size(), 1u);  // only the carcass sale is listed...
    // 200 for 100 kg.
    EXPECT_DOUBLE_EQ(v[QStringLiteral("V-CARCACA")][QStringLiteral("Valorkg")].toDouble(), 2);
    // ...while the period's value per kg averages every sale: 1040 / 310
    EXPECT_NEAR(v[QStringLiteral("V-CARCACA")][QStringLiteral("TotalValorKg")].toDouble(), 1040.0 / 310, 1e-9);

    // with the used deaths: the death on account 4 only, valued by its finance row
    v = vendas(true);
    // Both sales and the one used death.
    EXPECT_EQ(v.size(), 3u);
    ASSERT_EQ(v.count(QStringLiteral("M-APROV")), 1u);
    EXPECT_DOUBLE_EQ(v[QStringLiteral("M-APROV")][QStringLiteral("vlVenda")].toDouble(), 300);
    // The deaths have an average of their own; mixed with the sales it would be 1340 / 460, about
    // 2.91.
    EXPECT_DOUBLE_EQ(v[QStringLiteral("M-APROV")][QStringLiteral("TotalValorKg")].toDouble(), 2);  // 300 / 150
    EXPECT_EQ(v.count(QStringLiteral("M-OUTRA")), 0u);
    // Counted straight after the run with deaths, since a later run changes what the table holds.
    EXPECT_EQ(contaLinhas("RelVendasMA"), 1);
}

TEST_F(VendasAnimais, SoMortesEntramComoMortesAproveitaveis) {
    // a cull whose code is the origin of a finance row on account 4 is no used death
    const int m = r.InsereMatriz(QStringLiteral("M-DESC"), QDate(2025, 1, 10));
    // Kind 2 is the cull, while morte() writes kind 1. The finance row below uses account 4, so
    // only the kind can keep this sow out.
    const int descarte = r.InsereOcorrencia(m, 2, QDate(2026, 3, 15));
    financeiro(4, descarte, 500);
    const auto v = vendas(true);
    EXPECT_EQ(v.count(QStringLiteral("M-DESC")), 0u);
    // Shows that the deaths were really asked for, so that the missing cull is not just an empty
    // list.
    EXPECT_EQ(v.count(QStringLiteral("M-APROV")), 1u);
}

TEST_F(VendasAnimais, ReprodutoresSemMortesEEspecieInvalida) {
    vendas(true);  // leaves totals in both tables
    const auto v = vendas(false, {}, QStringLiteral("R"));
    EXPECT_TRUE(v.empty());  // no boar sold
    // A run without deaths must still empty the table of their totals, or those of the previous
    // run would remain.
    EXPECT_EQ(contaLinhas("RelVendasMA"), 0);

    // Fills both tables again: with the deaths' table at zero, an unchanged count would prove
    // nothing about it.
    vendas(true);
    const int antes = contaLinhas("RelVendas"), antesMA = contaLinhas("RelVendasMA");
    try {
        // The unknown species has to be refused before the temporary tables are touched, which the
        // two counts at the end confirm.
        TV::RetornaVendaMatrizesReprodutores(q, {}, {}, {}, {}, QStringLiteral("X"), {}, 0, true, {});
        ADD_FAILURE() << "aceitou X";
    } catch (const EvdErro& e) {
        // The message itself is checked, which is why the test catches the exception by hand.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Flag fora do escopo esperado!"));
    }
    EXPECT_EQ(contaLinhas("RelVendas"), antes);
    EXPECT_EQ(contaLinhas("RelVendasMA"), antesMA);
}

TEST_F(VendasAnimais, VendasDeLotesComMediasPorFase) {
    TMovimentoTeste n{r.Lote1, 6, QStringLiteral("V"), QDate(2026, 3, 10), -30, QDate(2025, 10, 11)};
    n.tipoVenda = QStringLiteral("N");
    n.peso = 3000;
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = 15000 WHERE cdMovAnimais = %1").arg(grava(n)));
    TMovimentoTeste o{r.Lote1, 6, QStringLiteral("V"), QDate(2026, 3, 11), -2, QDate(2025, 10, 11)};
    o.tipoVenda = QStringLiteral("O");
    // Added to the -2 sold, this gives a quantity of 1 in the list.
    o.posAbate = 3;
    o.peso = 400;
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = 1600 WHERE cdMovAnimais = %1").arg(grava(o)));
    // the first sale went in a load of 3 400 kg live whose carcasses weighed 2 720 kg
    r.Executa(QStringLiteral("INSERT INTO emrCargaAnimal (cdCargaAnimal, vlTotal, qtPesoTotal, PesoCarcacas, cdEmpresa) VALUES (77, 16600, 3400, 2720, 1)"));
    // Finds the first sale by its kind and value, so that value must stay the one written above.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCargaAnimal = 77 WHERE flTipoVenda = 'N' AND Valor = 15000"));
    // Falls in the same period but is a phase transfer: it must not show among the sales and
    // serves the second query below.
    TMovimentoTeste f{r.Lote1, 4, QStringLiteral("F"), QDate(2026, 3, 12), -10, QDate(2026, 1, 1)};
    grava(f);

    TV::RetornaValoresGeraisAnimal(q, QStringLiteral("V"), QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("'N','O'"), {}, {}, {},
                                   QStringLiteral("dtMovimentacao"), false, true, false);
    std::vector<int> quantidades;
    std::vector<double> carcacas;
    for (; !q.Eof(); q.Next()) {
        quantidades.push_back(static_cast<int>(q.FieldByName(QStringLiteral("qtAnimais")).AsInteger()));
        carcacas.push_back(q.FieldByName(QStringLiteral("PesoCarcacas")).AsFloat());
        // The quotient is 4.88235, and with this tolerance the check passes only if the column
        // holds three decimals.
        EXPECT_NEAR(q.FieldByName(QStringLiteral("MediaValorKg")).AsFloat(), 4.882, 1e-9);  // 16600 / 3400
        // 106.25 kg over the 30 + 2 animals sold. The 3 after slaughter do not enter the divisor,
        // although they do enter qtAnimais.
        EXPECT_NEAR(q.FieldByName(QStringLiteral("PesoMedio")).AsFloat(), 3400.0 / 32, 1e-9);
        EXPECT_EQ(q.FieldByName(QStringLiteral("nmnuNota")).AsString().trimmed(), QStringLiteral("Núm.Nota"));
    }
    // The stored sign is kept: -30 + 0 and -2 + 3, in order of date.
    EXPECT_EQ(quantidades, (std::vector<int>{-30, 1}));  // qtAnimais + qtAnimaisPosAbate
    ASSERT_EQ(carcacas.size(), 2u);
    // The sale's share of the load's carcasses, by live weight: 2720 x 3000 / 3400 = 2400.
    EXPECT_NEAR(carcacas[0], 2400, 1e-6);  // 3 000 of 3 400 kg live
    EXPECT_NEAR(carcacas[1], 0, 1e-6);     // not in a load

    // phase transfers have no averages and no note columns
    TV::RetornaValoresGeraisAnimal(q, QStringLiteral("F"), QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}, {}, {}, {}, false, true, false);
    // The null checks below need a real row to read.
    ASSERT_FALSE(q.Eof());
    // The columns exist in the transfer list too, but hold null and not zero.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("MediaValorKg")).IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("PesoMedio")).IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("IdadeMedia")).IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nmnuNota")).IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nuNota")).IsNull());
}

// Captions translated into Polish hold letters the database cannot store ("ł", "ś"): the
// list only shows them, so it opens with them spelled in plain letters.
TEST_F(VendasAnimais, ListaAbreComRotulosEmPolones) {
    const std::map<QString, QString> polones = {{QStringLiteral("Valor"), QStringLiteral("Wartość")},
                                                {QStringLiteral("kg"), QStringLiteral("kg")},
                                                {QStringLiteral("Núm.Nota"), QStringLiteral("Nr faktury ł")},
                                                {QStringLiteral("Morte Aproveitável"), QStringLiteral("Śmierć użyteczna ł")}};
    // Takes the translation hook away however the test ends, including an early return from an
    // ASSERT. It is declared after the map that the hook holds by reference, so the hook is gone
    // before the map is destroyed.
    struct TGanchoDeVolta {
        ~TGanchoDeVolta() { DefineGanchoTraducao({}); }
    } deVolta;
    DefineGanchoTraducao([&polones](const QString& texto, const QString&, QString& resultado) {
        const auto i = polones.find(texto);
        // A caption missing from the map gets a letter the database cannot store, so a caption
        // this test does not name would also make the list fail if it went through unconverted.
        resultado = i != polones.end() ? i->second : texto + QStringLiteral(" ł");
    });
    TMovimentoTeste n{r.Lote1, 6, QStringLiteral("V"), QDate(2026, 3, 10), -30, QDate(2025, 10, 11)};
    n.tipoVenda = QStringLiteral("N");
    n.peso = 3000;
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = 15000 WHERE cdMovAnimais = %1").arg(grava(n)));
    ASSERT_NO_THROW(TV::RetornaValoresGeraisAnimal(q, QStringLiteral("V"), QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("'N','O'"), {},
                                                   {}, {}, QStringLiteral("dtMovimentacao"), false, true, false));
    ASSERT_FALSE(q.Eof());
    // The accents go and the base letters stay, so the word keeps its length.
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmValor")).AsString().trimmed(), QStringLiteral("Wartosc"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmnuNota")).AsString().trimmed(), QStringLiteral("Nr faktury l"));
    // Asks for the deaths as well, so that the sow list is opened with them under the same hook.
    ASSERT_NO_THROW(vendas(true));
}

// Runs without the herd fixture, as OrdemValida works only on the text and the columns given.
TEST(OrdemValida, SoColunasConhecidas) {
    const QStringList c{QStringLiteral("dtEntrada"), QStringLiteral("nmRaca")};
    EXPECT_EQ(TV::OrdemValida(QStringLiteral("dtEntrada"), c), QStringLiteral("dtEntrada"));
    // An alias before the column and a direction after it are accepted and returned as written.
    EXPECT_EQ(TV::OrdemValida(QStringLiteral("RE.dtEntrada DESC, nmRaca"), c), QStringLiteral("RE.dtEntrada DESC, nmRaca"));
    EXPECT_EQ(TV::OrdemValida(QStringLiteral("1; DELETE FROM emrMatriz"), c), QString());
    // Each term is judged by itself: the unknown one is dropped and the known one stays. When none
    // is known, as in the check above, the result is empty.
    EXPECT_EQ(TV::OrdemValida(QStringLiteral("nmRaca, (SELECT 1 FROM RDB$DATABASE)"), c), QStringLiteral("nmRaca"));
    EXPECT_EQ(TV::OrdemValida({}, c), QString());
}

}  // namespace
