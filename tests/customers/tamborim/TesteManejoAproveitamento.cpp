// The herd management screen of the salvage-sale customer as a user meets it: its
// "Venda Aproveitamento" items, lists that hold only salvage sales (also after a title filter),
// the sale of a dead sow's or boar's carcass bound to the death, and the sow death that a
// salvage sale used.
#include "events/sows/ManejoOcorrencias.h"

#include "customers/tamborim/forms/TfcusCadVendaAproveitavelIAE.h"
#include "customers/tamborim/forms/TfcusTamborimManejo.h"
#include "events/hub/GradesManejo.h"
#include "events/sows/TfmrCadMorteMatrizReprodutorIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

#include <QTreeWidgetItemIterator>

namespace {

constexpr int kCausaMorte = 5;  // a death cause of sows and boars
const QDate kMorte{2025, 5, 10};

class ManejoAproveitamento : public TManejoOcorrencias {
protected:
    void TearDown() override {
        ContextoGranja.ModoVendaAproveitamento = false;
        TManejoOcorrencias::TearDown();
    }
    std::unique_ptr<TfcusTamborimManejo> abreHub(int fase, int item) {
        auto f = std::make_unique<TfcusTamborimManejo>();
        f->show();
        processa();
        f->PressionaFase(f->BotaoFase(fase));
        f->PressionaPeriodo(f->btTodos);
        f->ListEsq->SelecionaItem(item);
        processa();
        return f;
    }
    // The tree's lines ("page#id") in order.
    static QStringList linhas(TfcusTamborimManejo& f) {
        QStringList l;
        for (QTreeWidgetItemIterator i(f.ListEsq); *i; ++i) {
            const QString linha = f.ListEsq->LinhaDoItem(*i);
            if (!linha.isEmpty()) l << (*i)->text(0) + QLatin1Char('=') + linha;
        }
        return l;
    }
    // A dead sow (or boar) as its death form leaves it, with its death occurrence.
    int morta(const QString& id, bool boar, int* ocorrencia = nullptr) {
        const int a = boar ? novoReprodutor(id, QDate(2024, 6, 1)) : r.InsereMatriz(id, QDate(2024, 6, 1));
        const int o = boar ? r.InsereOcorrencia(0, 1, kMorte, {}, a) : r.InsereOcorrencia(a, 1, kMorte);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = %1 WHERE cdOcorrencia = %2").arg(kCausaMorte).arg(o));
        r.Executa(QStringLiteral("UPDATE %1 SET flSituacao = 'M', dtSaida = '2025-05-10' WHERE %2 = %3")
                      .arg(boar ? QStringLiteral("emrReprodutor") : QStringLiteral("emrMatriz"),
                           boar ? QStringLiteral("cdReprodutor") : QStringLiteral("cdMatriz"))
                      .arg(a));
        if (ocorrencia) *ocorrencia = o;
        return a;
    }
    int inteiro(const QString& sql) { return valor(sql).toInt(); }
    // The lot sale rows of the list: "lot|kind".
    static QStringList vendasDaLista(TfmrManejo& f) {
        QStringList l;
        TvdQuery& q = *f.qyDados;
        const int lote = q.IndiceCampo(QStringLiteral("cdLote")), tipo = q.IndiceCampo(QStringLiteral("flTipoVenda"));
        for (int i = 0; i < q.RecordCount(); ++i) l << q.Valor(i, lote).toString() + QLatin1Char('|') + q.Valor(i, tipo).toString().trimmed();
        return l;
    }
    // Sells the carcasses of the animals of the kind; false when the form refused.
    bool vende(bool boar, const QString& id, std::function<void(TfcusCadVendaAproveitavelIAE&)> antes = {}) {
        bool gravou = false;
        auto hub = abreHub(0, TfcusTamborimManejo::kItemVendaAproveitamentoAnimal);
        EXPECT_TRUE(ManejoTeste::AoAbrir<TfcusCadVendaAproveitavelIAE>(hub->spIncluir, [&](TfcusCadVendaAproveitavelIAE& f) {
            ASSERT_TRUE(dataSai(f.daVenda, QDate(2025, 5, 12)));
            f.PesoTotal->SetValor(150);
            f.moValor->SetValor(200);
            if (f.raTipo->ItemIndex() != (boar ? 1 : 0)) {
                f.raTipo->SetItemIndex(boar ? 1 : 0);
                f.raTipoClick();
            }
            ASSERT_TRUE(digita(f.seAnimal, id)) << id.toStdString();
            if (antes) antes(f);
            try {
                f.btAddAnimalClick();
            } catch (const EAbortSilencioso&) {
                return;
            }
            gravou = confirma(f);
        }));
        return gravou;
    }
};

TEST_F(ManejoAproveitamento, ItensDeVendaAproveitamentoDepoisDasVendas) {
    ContextoGranja.flHospital = QStringLiteral("U");
    auto hub = abreHub(0, 5);
    EXPECT_TRUE(ContextoGranja.ModoVendaAproveitamento);
    struct Caso {
        int fase;
        QString venda, aproveitamento;
    } casos[] = {
        {0, QStringLiteral("tabVenda#5"), QStringLiteral("tabVenda#5000")},
        {3, QStringLiteral("tabVendaLote#41"), QStringLiteral("tabVendaLote#4001")},
        {4, QStringLiteral("tabVendaLote#51"), QStringLiteral("tabVendaLote#5001")},
        {6, QStringLiteral("tabVendaLote#71"), QStringLiteral("tabVendaLote#7001")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fase);
        if (!hub->BotaoFase(c.fase)) continue;
        hub->PressionaFase(hub->BotaoFase(c.fase));
        processa();
        const QStringList l = linhas(*hub);
        int i = -1;
        for (int k = 0; k < l.size(); ++k)
            if (l[k].endsWith(QLatin1Char('=') + c.venda)) i = k;
        ASSERT_GE(i, 0) << l.join(QLatin1Char(' ')).toStdString();
        ASSERT_LT(i + 1, l.size());
        EXPECT_EQ(l[i + 1], QStringLiteral("Venda Aproveitamento=") + c.aproveitamento);
    }
}

TEST_F(ManejoAproveitamento, ListaDoLoteSoTemVendasDeAproveitamentoTambemComFiltro) {
    constexpr int kFase = 4;
    r.InsereLoteComDatas(10, QStringLiteral("L10"), QString::number(kFase));
    TMovimentoTeste m;
    m.lote = 10;
    m.fase = kFase;
    m.data = QDate(2025, 5, 20);
    m.nascimento = QDate(2025, 3, 20);
    m.tipo = QStringLiteral("C");
    m.quantidade = 20;
    r.InsereMovimento(m);
    m.tipo = QStringLiteral("O");
    m.quantidade = -5;
    r.InsereMovimento(m);
    m.tipo = QStringLiteral("V");
    m.quantidade = -4;
    m.tipoVenda = QStringLiteral("N");
    const int normal = r.InsereMovimento(m);
    m.quantidade = 0;
    m.posAbate = -2;
    m.tipoVenda = QStringLiteral("O");
    const int aproveitamento = r.InsereMovimento(m);
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (901, 'FRIGORIFICO TESTE', 'A')"));
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdEntidade = 901 WHERE cdMovAnimais IN (%1, %2)").arg(normal).arg(aproveitamento));

    auto hub = abreHub(kFase, 5001);
    EXPECT_EQ(hub->FormCadastroAtual(), QStringLiteral("fcusCadVendaLoteAproveitavelIAE"));
    EXPECT_FALSE(hub->spBoletimSanitario->isVisible());
    EXPECT_EQ(vendasDaLista(*hub), QStringList{QStringLiteral("10|O")});
    int coluna = -1;
    for (int i = 0; i < hub->gridVendaLote->Columns().size(); ++i)
        if (hub->gridVendaLote->Columns()[i].FieldName.compare(QStringLiteral("nmEntidade"), Qt::CaseInsensitive) == 0) coluna = i;
    ASSERT_GE(coluna, 0);
    EXPECT_EQ(hub->gridVendaLote->Columns()[coluna].Title, QStringLiteral("Comprador *"));
    hub->EscolheValorColuna = [](const TFiltroColunaManejo& filtro, QString& valor) {
        EXPECT_EQ(filtro.tabela, QStringLiteral("evdEntidade"));
        valor = QStringLiteral("901");
        return true;
    };
    hub->TituloClicado(hub->gridVendaLote, coluna);
    EXPECT_EQ(vendasDaLista(*hub), QStringList{QStringLiteral("10|O")});
    // the standard item keeps the live sales
    hub->ListEsq->SelecionaItem(51);
    processa();
    EXPECT_EQ(vendasDaLista(*hub), QStringList{QStringLiteral("10|N")});
}

TEST_F(ManejoAproveitamento, VendaDaMatrizMortaPresaAMorte) {
    int morte = 0;
    const int m = morta(QStringLiteral("MT1"), false, &morte);
    r.InsereMatriz(QStringLiteral("VV1"), QDate(2024, 6, 1));
    const int ocorrencias = inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia"));
    bool viva = true;
    ASSERT_TRUE(vende(false, QStringLiteral("MT1"), [&](TfcusCadVendaAproveitavelIAE& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Venda Aproveitamento"));
        EXPECT_EQ(f.stCausa->text(), QStringLiteral("Cau&sa da Morte"));
        EXPECT_EQ(f.seCausa->text().trimmed(), QStringLiteral("5 - PROBLEMAS DE APRUMO"));
        EXPECT_FALSE(f.seCausa->isEnabled());
        EXPECT_TRUE(f.gbGTA->isHidden());
        EXPECT_TRUE(f.gbRetiradaRacao->isHidden());
        // a living sow is not offered
        const QString escolhida = f.seAnimal->text();
        viva = digita(f.seAnimal, QStringLiteral("VV1"));
        ASSERT_TRUE(digita(f.seAnimal, escolhida));
    })) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(viva);
    EXPECT_EQ(texto(QStringLiteral("SELECT flTipo || '|' || cdOcorrencia || '|' || cdCausa FROM emrVenda WHERE cdMatriz = %1").arg(m)),
              QStringLiteral("A|%1|%2").arg(morte).arg(kCausaMorte));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia")), ocorrencias);
    EXPECT_EQ(matriz("flSituacao", m), QStringLiteral("M"));
    EXPECT_EQ(matriz("ID1", m), QStringLiteral("MT1"));

    // the list of the item holds it; the standard one does not
    auto hub = abreHub(0, TfcusTamborimManejo::kItemVendaAproveitamentoAnimal);
    EXPECT_EQ(hub->qyDados->RecordCount(), 1);
    EXPECT_EQ(hub->CaptionData(), QStringLiteral("Data da Venda"));
    hub->ListEsq->SelecionaItem(5);
    processa();
    EXPECT_EQ(hub->qyDados->RecordCount(), 0);
}

TEST_F(ManejoAproveitamento, ReprodutorSemRegistroDeMorteNaoGrava) {
    const int b = novoReprodutor(QStringLiteral("RB1"), QDate(2024, 6, 1));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'M', dtSaida = '2025-05-10' WHERE cdReprodutor = %1").arg(b));
    const int cargas = inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal"));
    mensagens.clear();
    EXPECT_FALSE(vende(true, QStringLiteral("RB1")));
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Não foi encontrado o registro de morte deste animal, contate o suporte da VANDOREL")))
        << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdReprodutor = %1").arg(b)), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal")), cargas);
}

// A sow death whose carcass a salvage sale used stays, with the reason.
TEST_F(ManejoAproveitamento, MorteDeMatrizVendidaNaoSeExclui) {
    int morte = 0;
    const int m = morta(QStringLiteral("MT2"), false, &morte);
    ASSERT_TRUE(vende(false, QStringLiteral("MT2"))) << mensagens.join(QLatin1Char('|')).toStdString();
    auto hub = abreHub(0, 6);
    ASSERT_TRUE(ManejoTeste::Posiciona(*hub, hub->gridOcorrencia, QStringLiteral("cdOcorrencia"), morte));
    mensagens.clear();
    ASSERT_TRUE(ManejoTeste::AoAbrir<TfmrCadMorteMatrizReprodutorIAE>(hub->spExcluir, [&](TfmrCadMorteMatrizReprodutorIAE& f) {
        EXPECT_TRUE(f.cbAproveitavel->isHidden());
        EXPECT_FALSE(confirma(f));
    }));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não é possível excluir esta Morte pois o animal MT2 foi usando na Venda Aproveitamento em "
                                                    "12/05/25")});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(morte)), 1);
    EXPECT_EQ(matriz("flSituacao", m), QStringLiteral("M"));
}

}  // namespace
