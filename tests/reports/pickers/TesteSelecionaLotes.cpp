// The lot picker of the closed-lot report, opened from the page's "Clique aqui para selecionar os
// lotes" as a user opens it: the closed lots of the phase, the look-up that sends one, send-all in
// the lots' order, Cancelar keeping the list as it was, and the list narrowing the report's figures.
//   lot 81 "L81", nursery: 100 weaned in on 01/03/2024, 100 sold on 12/04/2024; closed;
//   lot 82 "L82", nursery: 40 weaned in on 05/03/2024, 40 sold on 20/04/2024; closed;
//   lot 83 "L83", finishing: 30 bought on 01/02/2024, 30 sold on 30/05/2024; closed (another phase).
#include "reports/pickers/TfmrRelSelecionaLotes.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "programs/mirel/FormulariosMirel.h"
#include "reports/centre/SelecaoLotesFechados.h"
#include "support/JanelaAberta.h"
#include "tests/reports/centre/JanelaRelManejoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>

namespace {

class SelecionaLotes : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        RegistraFormulariosMirel();
        lote(81, "L81", 4, "D", QDate(2024, 3, 1), 100, QDate(2024, 4, 12));
        lote(82, "L82", 4, "D", QDate(2024, 3, 5), 40, QDate(2024, 4, 20));
        lote(83, "L83", 6, "C", QDate(2024, 2, 1), 30, QDate(2024, 5, 30));
    }
    void lote(int codigo, const char* nome, int fase, const char* entrada, const QDate& de, int animais, const QDate& ate) {
        r.InsereLoteComDatas(codigo, QLatin1String(nome), QStringLiteral("F"), {}, de.addDays(-21));
        TMovimentoTeste m;
        m.lote = codigo;
        m.fase = fase;
        m.tipo = QLatin1String(entrada);
        m.data = de;
        m.quantidade = animais;
        m.nascimento = de.addDays(-21);
        m.peso = animais * 6.0;
        r.InsereMovimento(m);
        m.tipo = QStringLiteral("V");
        m.tipoVenda = QStringLiteral("N");
        m.data = ate;
        m.quantidade = -animais;
        m.peso = animais * 25.0;
        r.InsereMovimento(m);
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (%1, 1, %2, %3, %4, %5)")
                      .arg(900 + codigo)
                      .arg(codigo)
                      .arg(fase)
                      .arg(mrSQLFirebird.getFormatedDate(de), mrSQLFirebird.getFormatedDate(ate)));
    }
    // The nursery's closed-lot page switched to a list of lots.
    TfmrRelManejo& pagina() {
        TfmrRelManejo& f = abre();
        f.btCreche->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(44);
        ProcessaJanelaRelManejo();
        auto* forma = f.vdPageControl1->findChild<TvdRadioGroup*>(QStringLiteral("rgFormaSelecao"));
        EXPECT_NE(forma, nullptr);
        if (forma) forma->Botoes().at(1)->click();
        ProcessaJanelaRelManejo();
        lista = f.vdPageControl1->findChild<QListWidget*>(QStringLiteral("ListaLotes"));
        botao = f.vdPageControl1->findChild<QPushButton*>(QStringLiteral("btGrupoLotes"));
        EXPECT_TRUE(lista && botao);
        return f;
    }
    QStringList itens() const {
        QStringList l;
        for (int i = 0; lista && i < lista->count(); ++i) l << lista->item(i)->text();
        return l;
    }
    // The picker's grid rows: "name>" or "name".
    static QStringList grade(TfmrRelSelecionaLotes& s) {
        QStringList l;
        for (s.Query.First(); !s.Query.Eof(); s.Query.Next())
            l << s.Query.FieldByName(QStringLiteral("nmLote")).AsString().trimmed() + s.Query.FieldByName(QStringLiteral("Selecionada")).AsString().trimmed();
        return l;
    }
    static void procura(TfmrRelSelecionaLotes& s, const QString& nome) {
        s.seLote->setText(nome);
        s.seLoteAfterLookup();
    }
    QListWidget* lista = nullptr;
    QPushButton* botao = nullptr;
};

TEST_F(SelecionaLotes, LoteProcuradoVaiParaAListaENaoAchadoNao) {
    TfmrRelManejo& f = pagina();
    ASSERT_TRUE(botao);
    const bool abriu = AoMostrar<TfmrRelSelecionaLotes>([&] { botao->click(); }, [&](TfmrRelSelecionaLotes& s) {
        EXPECT_EQ(s.Fase, 4);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Lotes"));
        // the nursery's closed lots, the latest exit first; the finishing lot is not offered
        EXPECT_EQ(grade(s), (QStringList{QStringLiteral("L82"), QStringLiteral("L81")}));
        procura(s, QStringLiteral("L99"));  // not in the grid: nothing sent
        EXPECT_EQ(s.Lista->count(), 0);
        procura(s, QStringLiteral("l81"));
        EXPECT_EQ(s.ItensLista(), QStringList{QStringLiteral("1:  L81")});
        EXPECT_EQ(grade(s), (QStringList{QStringLiteral("L82"), QStringLiteral("L81>")}));
        procura(s, QStringLiteral("L81"));  // once only
        EXPECT_EQ(s.Lista->count(), 1);
        if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_SELETORES"); !arquivo.isEmpty()) s.grab().save(arquivo + QStringLiteral("-lotes.png"));
        s.btConfirmar->click();
    });
    ASSERT_TRUE(abriu);
    EXPECT_EQ(itens(), QStringList{QStringLiteral("1:  L81")});
    EXPECT_EQ(RetornaLotesSelecionados(f), QStringLiteral("81"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(SelecionaLotes, EnviarTodosNaOrdemECancelarMantemALista) {
    TfmrRelManejo& f = pagina();
    ASSERT_TRUE(botao);
    ASSERT_TRUE(AoMostrar<TfmrRelSelecionaLotes>([&] { botao->click(); }, [&](TfmrRelSelecionaLotes& s) {
        s.Grid1->selectRow(0);
        s.btEnviarTodos->click();
        EXPECT_EQ(s.ItensLista(), (QStringList{QStringLiteral("1:  L81"), QStringLiteral("2:  L82")}));
        s.btConfirmar->click();
    }));
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("1:  L81"), QStringLiteral("2:  L82")}));
    ASSERT_TRUE(AoMostrar<TfmrRelSelecionaLotes>([&] { botao->click(); }, [&](TfmrRelSelecionaLotes& s) {
        EXPECT_EQ(s.ItensLista().size(), 2);
        s.btVoltarTodos->click();
        EXPECT_EQ(s.Lista->count(), 0);
        s.btCancelar->click();
    }));
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("1:  L81"), QStringLiteral("2:  L82")}));
    EXPECT_EQ(RetornaLotesSelecionados(f), QStringLiteral("81,82"));
}

// The report reads the page's list: with only L82 in it the nursery's closed-lot figures are
// L82's alone (1 lot, 40 in, 40 out); without it, the same April 2024 gives both lots' (2, 140, 140).
TEST_F(SelecionaLotes, ListaRestringeOsNumerosDosLotesFechados) {
    TfmrRelManejo& f = pagina();
    ASSERT_TRUE(botao);
    ASSERT_TRUE(AoMostrar<TfmrRelSelecionaLotes>([&] { botao->click(); }, [&](TfmrRelSelecionaLotes& s) {
        procura(s, QStringLiteral("L82"));
        s.btConfirmar->click();
    }));
    const QString codigos = RetornaLotesSelecionados(f);
    EXPECT_EQ(codigos, QStringLiteral("82"));
    TvdQuery q(&r.Conexao());
    struct {
        const char* nome;
        QString lotes;
        QDate de, ate;
        int lotesFechados, entradas, saidas;
    } const casos[] = {{"lista", codigos, QDate(2024, 4, 1), QDate(2024, 4, 30), 1, 40, 40},
                       {"periodo", QString(), QDate(2024, 4, 1), QDate(2024, 4, 30), 2, 140, 140}};
    for (const auto& c : casos) {
        TmrSQLDesempenhoLote::GeraDesempenhoLotesFechados(q, QStringLiteral("4"), c.lotes, {}, c.de, c.ate);
        ASSERT_FALSE(q.IsEmpty()) << c.nome;
        EXPECT_EQ(q.FieldByName(QStringLiteral("TotalLotes")).AsInteger(), c.lotesFechados) << c.nome;
        EXPECT_EQ(q.FieldByName(QStringLiteral("TotalEntradas")).AsInteger(), c.entradas) << c.nome;
        EXPECT_EQ(q.FieldByName(QStringLiteral("TotalSaidas")).AsInteger(), c.saidas) << c.nome;
    }
}

}  // namespace
