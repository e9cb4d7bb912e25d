// The agenda offscreen on the farm database: the appointment form's schedule controls, the
// fixed reminders edited in place, and the one-day and period listings.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "registrations/Agenda.h"
#include "registrations/ControlesAgendamento.h"
#include "registrations/TfmrAgenda.h"
#include "registrations/TfmrCadCompromissoIAE.h"
#include "registrations/TfmrFiltroRelCompromissosAgenda.h"
#include "reportengine/Documento.h"
#include "reportengine/Exportacao.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/forms/ContextoCadastroTeste.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

// Drives the appointment form, the agenda window and the report filter as a user would, then
// checks the emrAgenda rows, the messages and the text of the exported report. Abre shows a form
// in a given mode, Registro supplies the row it alters, and Agendamento reads back which of date,
// day of month and weekday was stored. Messages don't wait for a user: SetUp answers them and
// keeps their texts in mensagens, in the order they came.
class TAgendaTeste : public TContextoCadastroTeste {
protected:
    void SetUp() override {
        TContextoCadastroTeste::SetUp();
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    // The mode, the row and the connection are set before PreparaTela, which prepares the form
    // from them. Deleting on close is turned off because the unique_ptr owns the form and would
    // otherwise free it a second time. The form keeps dados as a plain pointer, so the caller's
    // query must outlive it.
    std::unique_ptr<TfmrCadCompromissoIAE> Abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfmrCadCompromissoIAE>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        f->show();
        QApplication::processEvents();
        return f;
    }
    std::unique_ptr<TvdQuery> Registro(const QString& cd) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << "SELECT * FROM emrAgenda WHERE cdAgenda = " + cd;
        q->Open();
        return q;
    }
    // "data/dia/semana" of a row, NULL as "-".
    QString Agendamento(int cd) {
        // Each column has its own COALESCE because joining a NULL with || makes the whole text
        // NULL. A row with only day 31 reads "-/31/-".
        return ValorTexto(banco.Conexao(), "SELECT COALESCE(CAST(dtAgenda AS VARCHAR(10)), '-') || '/' || COALESCE(DiaDoMes, '-') || '/' || "
                                           "COALESCE(DiaDaSemana, '-') FROM emrAgenda WHERE cdAgenda = " + QString::number(cd));
    }
    QStringList mensagens;
};

TEST_F(TAgendaTeste, AvisoSoParaOsDias29A31) {
    auto f = Abre('I');
    struct TCaso {
        int dia;
        QString aviso;
    };
    // One form goes through the cases from 31 down to 28, so the last one also proves that a
    // warning already on show is hidden again.
    const TCaso casos[] = {
        {31, "Nos meses com apenas 30 dias, esse agendamento será registrado no último dia do mês."},
        {30, "No mês de fevereiro, esse agendamento será registrado no dia 28, último dia do mês."},
        {29, "No mês de fevereiro, esse agendamento será registrado no dia 28 (com exceção dos anos bissextos, onde o mês de "
             "fevereiro possui 29 dias)."},
        {28, ""},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.dia);
        f->Agenda->moDiaDoMes->SetValor(c.dia);
        // Setting the value from code moves no focus, so the exit handler that updates the warning
        // is called by hand.
        f->Agenda->moDiaDoMes->OnExit(f->Agenda->moDiaDoMes);
        // isHidden looks at the box's own state, so the result does not depend on whether its
        // parents are on screen.
        EXPECT_EQ(!f->Agenda->gbAtencao->isHidden(), !c.aviso.isEmpty());
        if (!c.aviso.isEmpty()) EXPECT_EQ(f->Agenda->lbAtencao->text(), c.aviso);
        EXPECT_TRUE(f->Agenda->rbDiaDoMes->isChecked());
    }
}

TEST_F(TAgendaTeste, EscolherODiaDaSemanaLimpaDataEDiaEDigitarDataLimpaODia) {
    auto f = Abre('I');
    f->Agenda->moDiaDoMes->SetValor(12);
    f->Agenda->moDiaDoMesExit();
    // The day was filled first, so there is something for the date's exit to clear.
    f->Agenda->dtAgenda->SetData(QDate(2026, 3, 2));
    f->Agenda->dtAgendaExit();
    EXPECT_TRUE(f->Agenda->rbData->isChecked());
    EXPECT_TRUE(f->Agenda->moDiaDoMes->text().isEmpty());

    // The day's exit is not run this time, so emptying the fields is left to the weekday choice
    // below.
    f->Agenda->moDiaDoMes->SetValor(12);
    f->Agenda->cbDiaDaSemana->setCurrentIndex(3);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is emitted here to run the form's reaction.
    emit f->Agenda->cbDiaDaSemana->activated(3);
    EXPECT_TRUE(f->Agenda->rbDiaDaSemana->isChecked());
    EXPECT_TRUE(f->Agenda->dtAgenda->text().trimmed().isEmpty());
    EXPECT_TRUE(f->Agenda->moDiaDoMes->text().isEmpty());
}

TEST_F(TAgendaTeste, AgendamentoIncompletoRecusadoComSuaMensagem) {
    auto f = Abre('I');
    f->edCompromisso->setText("VACINAR");
    f->Agenda->rbData->setChecked(true);
    // A refusal shows its message through the handler and then throws, which leaves the form open
    // for the next attempt. The three refusals therefore pile up in mensagens in the order tried.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    f->Agenda->rbDiaDoMes->setChecked(true);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    f->Agenda->rbDiaDaSemana->setChecked(true);
    // Index -1 leaves the combo with no selection, the weekday's equivalent of an empty field.
    f->Agenda->cbDiaDaSemana->setCurrentIndex(-1);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, (QStringList{"Preencha a data para o agendamento.", "Preencha o dia do mês para o agendamento.",
                                      "Selecione o dia da semana para o agendamento."}));
    // The fixed reminders have negative keys, such as -1 and -2, so the condition counts only
    // appointments added by the user.
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrAgenda WHERE cdAgenda > 0"), 0);
}

TEST_F(TAgendaTeste, IncluirEAlterarGravamSoOAgendamentoEscolhidoEAlteracaoDataOHoje) {
    auto f = Abre('I');
    f->edCompromisso->setText("  LIMPAR BAIAS ");
    f->Agenda->moDiaDoMes->SetValor(31);
    f->Agenda->moDiaDoMesExit();
    f->Confirma();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    const QString cd = f->Codigo();
    ASSERT_FALSE(cd.isEmpty());
    EXPECT_EQ(Agendamento(cd.toInt()), "-/31/-");
    // The name is stored without its outer spaces, and the N marks a row that is not one of the
    // fixed reminders.
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT Compromisso || '|' || flCompromissoFixo || '|' || cdEmpresa FROM emrAgenda WHERE cdAgenda = " + cd),
              "LIMPAR BAIAS|N|0");
    // The date is moved back so that finding today's date later can only be the work of the
    // alteration, not a leftover from the insert.
    banco.Conexao().ExecutaComando("UPDATE emrAgenda SET dtRegistro = '2020-01-01' WHERE cdAgenda = " + cd);

    // Declared before the form that points to it, so it is destroyed after that form.
    auto dados = Registro(cd);
    auto a = Abre('A', dados.get());
    EXPECT_EQ(a->edCompromisso->text(), "LIMPAR BAIAS");
    EXPECT_TRUE(a->Agenda->rbDiaDoMes->isChecked());
    EXPECT_FALSE(a->Agenda->gbAtencao->isHidden());  // day 31 shows its warning when loaded
    a->Agenda->cbDiaDaSemana->setCurrentIndex(1);  // the user picks "Segunda"
    emit a->Agenda->cbDiaDaSemana->activated(1);
    a->Confirma();
    // The row held day 31 before; picking index 1 must store 1 as the weekday and also set the old
    // day to NULL.
    EXPECT_EQ(Agendamento(cd.toInt()), "-/-/1");
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT dtRegistro FROM emrAgenda WHERE cdAgenda = " + cd),
              QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(TAgendaTeste, TrocarDeAbaGravaOLembreteFixoMostradoEFecharTambem) {
    // Found by key: a renamed text (another language) does not lose the reminder.
    banco.Conexao().ExecutaComando("UPDATE emrAgenda SET Compromisso = 'Make a backup copy', DiaDaSemana = 5 WHERE cdAgenda = -1");
    TfmrAgenda agenda;
    // The window lives on the stack, so close() must not delete it.
    agenda.setAttribute(Qt::WA_DeleteOnClose, false);
    agenda.GaranteCriacao();
    agenda.show();
    QApplication::processEvents();
    agenda.SelecionaBotao(agenda.btCopiaSeguranca);
    EXPECT_EQ(agenda.CompromissoFixo(), -1);
    EXPECT_TRUE(agenda.AgendaFixa->rbDiaDaSemana->isChecked());
    EXPECT_EQ(agenda.AgendaFixa->cbDiaDaSemana->currentIndex(), 5);
    // On this page the choice is made by hand and the other edits keep their values.
    agenda.AgendaFixa->rbDiaDoMes->setChecked(true);
    agenda.AgendaFixa->moDiaDoMes->SetValor(15);
    // Changing page writes the reminder being left before showing the next. The combo was loaded
    // with weekday 5, but the checked button decides what is stored, so -1 ends with day 15 alone.
    agenda.SelecionaBotao(agenda.btTarefas);
    EXPECT_EQ(Agendamento(-1), "-/15/-");
    EXPECT_EQ(agenda.CompromissoFixo(), -2);

    agenda.AgendaFixa->rbData->setChecked(true);
    agenda.AgendaFixa->dtAgenda->SetData(QDate(2026, 1, 5));
    // Closing is the other way out of a page and must save too. Reminder -1 is read again
    // afterwards to show that the write went only to -2, the one on display.
    agenda.close();
    EXPECT_EQ(Agendamento(-2), "2026-01-05/-/-");
    EXPECT_EQ(Agendamento(-1), "-/15/-");
}

TEST_F(TAgendaTeste, AbaDeCompromissosListaOsDaGranja) {
    banco.Conexao().ExecutaComando("INSERT INTO emrAgenda (cdAgenda, cdEmpresa, DiaDaSemana, Compromisso, flCompromissoFixo) "
                                   "VALUES (70, 0, 1, 'PESAR LEITOES', 'N')");
    TfmrAgenda agenda;
    agenda.setAttribute(Qt::WA_DeleteOnClose, false);
    agenda.GaranteCriacao();
    agenda.show();
    QApplication::processEvents();
    agenda.SelecionaBotao(agenda.btCompromissos);
    // The fixed reminders are in the same table, so a count of 1 shows that the list leaves them
    // out.
    EXPECT_EQ(agenda.qyDados->RecordCount(), 1);
    EXPECT_EQ(agenda.qyDados->FieldByName("Compromisso").AsString().trimmed(), "PESAR LEITOES");
    EXPECT_EQ(agenda.spIncluir->vdFormName(), "fmrCadCompromissoIAE");
    EXPECT_EQ(agenda.spVisualizar->vdFormName(), "fmrFiltroRelCompromissosAgenda");
}

// Turns the report into text by exporting a PDF and running pdftotext, which must be installed;
// -layout keeps the columns in place and the final dash sends the text to standard output. A
// failed export or a run over 60 seconds gives an empty string, so the checks for expected text
// fail.
QString TextoDoPdf(const TDocumentoRelatorio& doc, const QString& arquivo) {
    if (!ExportaRelatorio(doc, arquivo, TTipoExportacao::Pdf, false)) return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(TAgendaTeste, ListagemDoPeriodoPoeOSemanalEmCadaSegundaEADoDiaUsaOutroModelo) {
    banco.Conexao().ExecutaComando("INSERT INTO emrAgenda (cdAgenda, cdEmpresa, DiaDaSemana, Compromisso, flCompromissoFixo) "
                                   "VALUES (70, 0, 1, 'PESAR LEITOES', 'N')");
    // The calendar table the program keeps filled.
    for (QDate d(2025, 12, 1); d.month() == 12; d = d.addDays(1))
        banco.Conexao().ExecutaComando("INSERT INTO emrDatas (Data) VALUES ('" + d.toString(Qt::ISODate) + "')");
    QTemporaryDir pasta;
    TfmrFiltroRelCompromissosAgenda janela(nullptr, &banco.Conexao());
    TDocumentoRelatorio doc;
    // Takes the place of the preview window and keeps the document, so it can be exported once
    // Imprime returns.
    janela.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
    janela.daInicial->SetData(QDate(2025, 12, 1));
    janela.daFinal->SetData(QDate(2025, 12, 31));
    janela.Imprime(true);
    EXPECT_EQ(janela.Base().ModeloAtual(), "mrAgendaPeriodo.rtm");
    QString texto = TextoDoPdf(doc, pasta.filePath("periodo.pdf"));
    for (const char* segunda : {"01/12/25", "08/12/25", "15/12/25", "22/12/25", "29/12/25"})
        EXPECT_TRUE(texto.contains(segunda)) << segunda << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("02/12/25"));
    // 1 December 2025 is a Monday, so weekday 1 falls on the 1st, 8th, 15th, 22nd and 29th: one
    // stored row is printed five times.
    EXPECT_EQ(texto.count("PESAR LEITOES"), 5);
    EXPECT_TRUE(texto.contains("Segunda")) << texto.toStdString();

    // Emptied so that the second half cannot pass on the first report. Equal start and end dates
    // choose the one-day layout, and the 8th is again a Monday.
    doc = {};
    janela.daInicial->SetData(QDate(2025, 12, 8));
    janela.daFinal->SetData(QDate(2025, 12, 8));
    janela.Imprime(true);
    EXPECT_EQ(janela.Base().ModeloAtual(), "mrAgenda.rtm");
    texto = TextoDoPdf(doc, pasta.filePath("dia.pdf"));
    EXPECT_TRUE(texto.contains("PESAR LEITOES")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("08/12/25")) << texto.toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(TAgendaTeste, DiaSemCompromissosAvisaComODia) {
    TfmrFiltroRelCompromissosAgenda janela(nullptr, &banco.Conexao());
    // Stays false only if the preview is never reached: an empty day must end in the message
    // alone.
    bool mostrou = false;
    janela.MostraPreview = [&](TfvdFormPreview2002&) { mostrou = true; };
    janela.daInicial->SetData(QDate(2025, 12, 9));
    janela.daFinal->SetData(QDate(2025, 12, 9));
    janela.Imprime(true);
    EXPECT_FALSE(mostrou);
    EXPECT_EQ(mensagens, QStringList{"Não há compromissos agendados para o dia 09/12/2025."});
}

}  // namespace
