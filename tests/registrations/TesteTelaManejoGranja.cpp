// "Dados da Granja" offscreen on farm 1 of the herd fixture: the management page (the location
// question with its confirmation, the hospital guard, the mating groups) and the animal
// identification page. With MIREL_CAPTURA set, the pages are saved as pictures in /tmp.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/herd/CalendarDates.h"
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/ConfiguracaoGranja.h"
#include "registrations/ManejoGranja.h"
#include "registrations/TfmrInfoGranja.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"
#include "registrations/TelaInfoGranjaTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Fixture for the two pages: a test writes the farm row first and calls abre afterwards, because
// abre loads the farm before it opens the window. A row changed after that would not be what the
// screen started from.
class TelaManejoGranja : public TTelaInfoGranjaTeste {
protected:
    void SetUp() override {
        TTelaInfoGranjaTeste::SetUp();
        // The years 2023 to 2025 surround 12/06/2024, the day the tests use as today, and also
        // take in 31/12/2023, where week 1 of 2024 begins.
        TCalendarInfoList lista;
        lista.CarregaAnos(2023, 2025);
        TCalendarSqlController(c()).InsertDates(lista);
        mrSQLFirebird.RegistraTabelasTemp();
    }
    // The rebuild takes its week rule from ContextoGranja, so it has to follow the base load.
    void carrega() {
        TTelaInfoGranjaTeste::carrega();
        // the week table by the farm's rule: week 1 holds 01/01, weeks start on Sunday
        ReconstroiSemanas(c(), ContextoGranja);
    }
    // The text goes into the SELECT as an SQL expression, not only as a column name, so a caller
    // can join several columns with || and compare them in one go.
    QString empresa(const char* coluna) { return valor(QStringLiteral("SELECT %1 FROM emrEmpresa WHERE cdEmpresa = 1").arg(QLatin1String(coluna))); }
    // The window on item `id` of the farm configuration group, page `pagina`.
    TfmrInfoGranja& abre(int id, const QString& pagina) {
        carrega();
        // The screen's own "today" is fixed before a group or item is chosen, so results that
        // depend on the date do not move with the machine's clock.
        abreTela([](TfmrInfoGranja& t) { t.HojeCalendario = QDate(2024, 6, 12); });
        tela->EscolheGrupo(GrupoInfoGranja::ConfiguracoesGranja);
        // EXPECT is used here because the ASSERT macros of GoogleTest return without a value and
        // do not compile in a function that returns a reference.
        EXPECT_TRUE(tela->EscolheItem(id, pagina));
        processa();
        EXPECT_EQ(tela->PaginaAtual(), pagina);
        return *tela;
    }
    // Plays a user's click: the index is changed first, so the handler already sees the new choice
    // when it runs. A group without a handler only changes its index.
    void clica(TvdRadioGroup* r, int i) {
        r->SetItemIndex(i);
        if (r->OnClick) r->OnClick();
    }
};

TEST_F(TelaManejoGranja, LocalizacaoDeAmbosParaMatrizesPerguntaENaoMudaNada) {
    rebanho.Executa(QStringLiteral("UPDATE emrEmpresa SET flLocalizacao = 'A' WHERE cdEmpresa = 1"));
    // This room in phase 4 is the witness of the test: it must survive a refused change and be
    // gone after a confirmed one.
    rebanho.InsereSala(9104, 4);
    TfmrInfoGranja& t = abre(8, QStringLiteral("tabManejo"));
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabManejo);
    ASSERT_TRUE(t.raLocalizacao->isVisibleTo(t.tabManejo));
    EXPECT_EQ(t.raLocalizacao->Items().size(), 4);
    // 'A' is shown at index 2 of the four options. Index 0, clicked below, is the one saved as
    // 'M'.
    EXPECT_EQ(t.raLocalizacao->ItemIndex(), 2);
    captura("infogranja_manejo_geral");

    // Answer 7 refuses the question. The handler must then put the index back from 0 to 2 and
    // leave both the farm row and the room as they were.
    resposta = 7;
    clica(t.raLocalizacao, 0);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("localização de \"Leitões\""))) << mensagens[0].toStdString();
    EXPECT_EQ(t.raLocalizacao->ItemIndex(), 2);
    EXPECT_EQ(empresa("flLocalizacao"), QStringLiteral("A"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrSala WHERE cdSala = 9104")), QStringLiteral("1"));

    // Answer 6 accepts the same click. The farm row and the loaded ContextoGranja must change
    // together, otherwise the rest of the program would go on with the old location until the next
    // load.
    resposta = 6;
    clica(t.raLocalizacao, 0);
    EXPECT_EQ(empresa("flLocalizacao"), QStringLiteral("M"));
    EXPECT_EQ(ContextoGranja.flLocalizacao, QStringLiteral("M"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrSala WHERE cdSala = 9104")), QStringLiteral("0"));
}

TEST_F(TelaManejoGranja, HospitalComLeitoesVoltaAOpcaoAnterior) {
    // a complete cycle with nursery and finishing: three hospital options
    rebanho.Executa(QStringLiteral("UPDATE emrEmpresa SET flHospital = 'U', flSPS = 'C' WHERE cdEmpresa = 1"));
    rebanho.InsereLote(-1, QStringLiteral("H"));
    // Three animals entering hospital lot -1 are what the guard finds. The movement is dated
    // 01/08/2024, after the screen's today of 12/06/2024, and it still blocks the change.
    rebanho.InsereMovimento({.lote = -1, .fase = 4, .tipo = QStringLiteral("C"), .data = QDate(2024, 8, 1), .quantidade = 3});
    TfmrInfoGranja& t = abre(8, QStringLiteral("tabManejo"));
    ASSERT_EQ(t.raTipoHospital->Items().size(), 3);  // nursery and finishing
    EXPECT_EQ(t.raTipoHospital->ItemIndex(), 2);
    clica(t.raTipoHospital, 0);
    // Comparing the whole list proves that this is the only message: the click is refused
    // outright, with no question before or after it.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Você não pode alterar essa configuração porque ainda existem leitões na instalação de hospital.")});
    EXPECT_EQ(t.raTipoHospital->ItemIndex(), 2);
    // With the index back at 2, the page must not count the refused click as a change of the
    // hospital setting.
    EXPECT_FALSE(t.HospitalMudou());
}

TEST_F(TelaManejoGranja, UmaSoFaseDepoisDoDesmameMostraUComoNaoUtilizo) {
    // Without finishing only one phase is left after weaning, so the group has two options instead
    // of three. The stored 'U', shown at index 2 in the test above, has no such position here and
    // appears as index 0.
    rebanho.Executa(QStringLiteral("UPDATE emrEmpresa SET flHospital = 'U', flTerminacao = 'N' WHERE cdEmpresa = 1"));
    TfmrInfoGranja& t = abre(8, QStringLiteral("tabManejo"));
    EXPECT_EQ(t.raTipoHospital->Items().size(), 2);
    EXPECT_EQ(t.raTipoHospital->ItemIndex(), 0);
}

TEST_F(TelaManejoGranja, BandaDe14DiasGravaAoSairDaPagina) {
    TfmrInfoGranja& t = abre(3, QStringLiteral("tabManejo"));
    EXPECT_TRUE(t.gbMontas->isVisibleTo(t.tabManejo));
    EXPECT_FALSE(t.gbSistemaBanda->isVisibleTo(t.tabManejo));
    // Index 1 is the 14 day band. Choosing it reveals the box with the base date, which was hidden
    // while no band was in use.
    clica(t.rgSistemaBanda, 1);
    EXPECT_TRUE(t.gbSistemaBanda->isVisibleTo(t.tabManejo));
    // an empty date refuses to leave the page
    EXPECT_FALSE(t.EscolheItem(7, QStringLiteral("tabManejo")));
    EXPECT_TRUE(mensagens.contains(QStringLiteral("O campo \"Data\" deve ser preenchido."))) << mensagens.join('|').toStdString();
    // Only the date was missing, so the same move to item 7 now succeeds. Leaving the page is also
    // what saves: the test calls no save method before it reads 14 and 2024-01-08 from the farm
    // row.
    t.daDataBaseBanda->SetData(QDate(2024, 1, 8));
    EXPECT_TRUE(t.EscolheItem(7, QStringLiteral("tabManejo")));
    EXPECT_EQ(empresa("nuDiasBanda"), QStringLiteral("14"));
    EXPECT_EQ(empresa("daBaseBanda"), QStringLiteral("2024-01-08"));
    // The log keeps the values from before the change, 0 and NULL, not the new ones.
    EXPECT_EQ(valor(QStringLiteral("SELECT deInfo FROM evdLog WHERE nmTabela = 'emrEmpresa'")), QStringLiteral("nuDiasBanda=0;daBaseBanda=NULL"));
}

TEST_F(TelaManejoGranja, DataCorridaDeTresDigitosCompletadaPeloDiaDeHoje) {
    rebanho.Executa(QStringLiteral("UPDATE emrEmpresa SET flCalendario = 'S' WHERE cdEmpresa = 1"));
    // The calendar type is held by the farm row and by the application object, so the test sets
    // both before the window opens.
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    TfmrInfoGranja& t = abre(3, QStringLiteral("tabManejo"));
    clica(t.rgSistemaBanda, 2);
    t.daDataBaseBanda->setText(QStringLiteral("123"));
    EXPECT_TRUE(t.ConfiguraBandas());
    // The missing front digits come from today's running day number, so the expected text is
    // worked out from it. If that number were 18456, for example, "123" would become "18123".
    const QString hoje = QString::number(DateToDataCorrida(QDate(2024, 6, 12)));
    EXPECT_EQ(t.daDataBaseBanda->text(), hoje.left(2) + QStringLiteral("123"));
    // Two digits are too few to be completed, so the band settings are refused.
    t.daDataBaseBanda->setText(QStringLiteral("12"));
    EXPECT_FALSE(t.ConfiguraBandas());
}

TEST_F(TelaManejoGranja, IdentificacaoSecundariaIgualViraNenhumaEExemploDoLote) {
    // The week rule must be in the farm row before abre, since the week table is rebuilt from it
    // during the load.
    rebanho.Executa(QStringLiteral("UPDATE emrEmpresa SET flSemana1Ano = '1', flInicioSemana = '1' WHERE cdEmpresa = 1"));
    TfmrInfoGranja& t = abre(8, QStringLiteral("tabIDAnimais"));
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabIDAnimais);
    // The order matters: the secondary identification takes option 1 first, then the primary takes
    // the same one. The primary wins and the secondary falls to index 3, which is saved as 'N'.
    clica(t.raId2, 1);
    clica(t.raId1, 1);
    EXPECT_EQ(t.raId2->ItemIndex(), 3);
    // year first, four digits, by the weaning week: 12/06/2024 is in week 24 (week 1 from 31/12/2023)
    clica(t.rgSemanaLote, 1);
    clica(t.rgTipoFormatacao, 1);
    clica(t.rgCasasDecimaisAno, 2);
    // 12/06/2024 is 164 days after 31/12/2023. That makes 23 full weeks and 3 days, so week 24,
    // and the year in front gives 2024 followed by 24.
    EXPECT_TRUE(t.lbExemploLote->text().endsWith(QStringLiteral("Lote: 202424"))) << t.lbExemploLote->text().toStdString();
    captura("infogranja_identificacao");
    EXPECT_TRUE(t.EscolheItem(1));
    // Five one-letter columns read as one text: M for the primary identification, N for the
    // secondary, then D, A and 4 for the week, the order and the year digits of the lot.
    EXPECT_EQ(empresa("flId1 || flId2 || flLoteDesmSemana || flLoteDesmTipo || flLoteDesmAno"), QStringLiteral("MNDA4"));
    EXPECT_EQ(ContextoGranja.ID1.nome, QStringLiteral("Mossa"));
}

}  // namespace
