// The herd's main road in the running program: started by its own start code on a fresh data
// folder, the first run answered, the program's own farm entered, and a herd's year recorded
// through "Lançamentos" as a user clicks it (the phase, the tree item, Incluir, the lookups typed,
// Confirmar). After each step the rows written, the screen's list and the balances are read
// back, and no message may have shown an error.
#include "core/app/GranjaDemonstracao.h"
#include "core/app/PrimeiraExecucao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/db/vdDataModule.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "events/hub/TfmrManejo.h"
#include "events/lots/TfmrCadCompraLoteIAE.h"
#include "events/lots/TfmrCadTransfFaseIAE.h"
#include "events/lots/TfmrCadVendaLoteIAE.h"
#include "events/sows/TfmrCadMovimentacaoMaeDeLeiteIAE.h"
#include "events/sows/TfmrClassificacaoLoteIAE.h"
#include "events/sows/TfmrCadCoberturaIAE.h"
#include "events/sows/TfmrCadDesmameIAE.h"
#include "events/sows/TfmrCadMatrizIAE.h"
#include "events/sows/TfmrCadMorteMaternidadeIAE.h"
#include "events/sows/TfmrCadMorteMatrizReprodutorIAE.h"
#include "events/sows/TfmrCadPartoIAE.h"
#include "events/sows/TfmrCadReprodutorIAE.h"
#include "registrations/TfmrCadEntidadeIAE.h"
#include "registrations/TfmrCadLoteIAE.h"
#include "registrations/TfmrCadRacaIAE.h"
#include "reports/filters/TfmrFiltroRelBoletimSanitario.h"
#include "reports/filters/TfmrFiltroRelatorio.h"
#include "reportengine/Documento.h"
#include "support/PdfTeste.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "ui/main/fmrLogin.h"
#include "ui/controls/TvdCheckBox.h"
#include "support/AmbienteTeste.h"
#include "tests/events/hub/ManejoTeste.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTime.h"
#include "ui/controls/TvdTreeView.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QLabel>
#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <iostream>

namespace {

using ProgramaTeste::Processa;

// Drives a herd through the real forms, typing into fields and pressing buttons, then compares the
// database rows, the hub's list and the printed listings with expected values. Most steps go
// through inclui, which opens a form, lets a callback fill it, and checks that no new error was
// recorded. Steps build on each other: the lots, sows and balances left by one are the input of
// the next, so their order matters. The first test walks one farm through the whole sequence; the
// second repeats shorter steps while moving between farms.
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The fixture holds what passes between steps: the farm entered, the two lot codes, and the texts
// of the messages shown. A step that needs a lot or a breed expects an earlier step to have made
// it.
class RoteiroRebanho : public ::testing::Test {
protected:
    void SetUp() override {
        // Each message is answered at once, so no dialog waits for a person. Questions and other
        // messages go to separate lists, and errors and alerts are also added to erros, whose
        // growth the steps measure.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            (tipo == TvdMsgType::vdmtConfirm || tipo == TvdMsgType::vdmtOKCancel ? perguntas : mensagens) << texto;
            if (tipo == TvdMsgType::vdmtError || tipo == TvdMsgType::vdmtAlert) erros << texto;
            // OK/Cancel boxes receive 1 and the remaining kinds receive 6; changing either value
            // changes the path the program takes after a question.
            return tipo == TvdMsgType::vdmtOKCancel ? 1 : 6;
        });
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "mensagens: " << mensagens.join(QLatin1Char('|')).toStdString() << "\n";
        // The handler captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        DefineRespostaMensagens(nullptr);
    }

    // ---- what the user does ------------------------------------------------------------------
    static void ativa(QWidget* janela) {
        // Keyboard focus belongs to the active window. Without this wait, keys typed just after a
        // form opens could miss the field.
        QApplication::setActiveWindow(janela);
        janela->activateWindow();
        QTest::qWaitForWindowActive(janela);
    }
    // Types into the control and leaves it for `proximo`, as the user does.
    static void digita(QLineEdit* campo, const QString& texto, QWidget* proximo) {
        ativa(campo->window());
        campo->setFocus();
        Processa();
        // The old content is selected and deleted first, so that the new text replaces it instead
        // of being appended.
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
        // Leaving the field is part of the input, since lookups and dependent labels are read by
        // the callers right after this. `proximo` must therefore be a different control from
        // `campo`.
        proximo->setFocus();
        Processa();
    }
    // The screen on the phase and item, every period shown.
    static void escolhe(TfmrManejo& h, int fase, int item) {
        // Phase and period are set before the item, so the list opens with both in place. Showing
        // every period matters because the recorded dates reach 230 days back.
        h.PressionaFase(h.BotaoFase(fase));
        h.PressionaPeriodo(h.btTodos);
        h.ListEsq->SelecionaItem(item);
        Processa();
    }
    // Incluir on the item; `usa` fills the form that opens and presses Confirmar. The errors it
    // met are the step's failure.
    template <typename T>
    void inclui(TfmrManejo& h, int fase, int item, const char* passo, const std::function<void(T&)>& usa) {
        // The item must be chosen before Incluir is pressed, since the button acts on the item
        // selected in the hub.
        escolhe(h, fase, item);
        // Only errors added after this point count against the step. With three errors already
        // recorded, mid(3) returns just the new ones.
        const int antes = erros.size();
        const bool aberto = ManejoTeste::AoAbrir<T>(h.spIncluir, [&](T& f) {
            ativa(&f);
            usa(f);
        });
        // A form that never opens would leave the callback unrun and no error recorded, so the
        // opening is checked on its own.
        EXPECT_TRUE(aberto) << passo << ": o formulário não abriu; " << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(erros.mid(antes), QStringList()) << passo;
        // Choosing the item again brings the screen back to its list, which the callers read with
        // coluna() straight after inclui.
        escolhe(h, fase, item);
    }

    // ---- what is read back ---------------------------------------------------------------------
    QVariant valor(const QString& sql) {
        // Returns the first column of the first row. No row and a null value both give an invalid
        // QVariant, so callers cannot tell the two apart.
        try {
            TvdQuery q(&vdDataModule->ADOConnection());
            q.SQL() << sql;
            q.Open();
            return q.IsEmpty() || q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value();
        } catch (const std::exception& e) {  // read inside the program's event loop: nothing may escape
            // A failed query is recorded as a test failure here, so the empty value returned below
            // cannot pass unnoticed.
            ADD_FAILURE() << sql.toStdString() << ": " << MensagemDaExcecao(e).toStdString();
            return {};
        }
    }
    // An invalid value converts to 0, so a missing row reads as 0. Callers that need a real code
    // check that it is greater than 0.
    int inteiro(const QString& sql) { return valor(sql).toInt(); }
    static QStringList coluna(TfmrManejo& h, const QString& campo) {
        QStringList r;
        // Reads the rows from the query behind the screen, not from the painted grid, so hidden
        // columns can be read too.
        TvdQuery& q = *h.qyDados;
        const int c = q.IndiceCampo(campo);
        // An unknown field gives a negative index and the loop never starts, which yields an empty
        // list. Values are trimmed so that padded text compares equal.
        for (int i = 0; c >= 0 && i < q.RecordCount(); ++i) r << q.Valor(i, c).toString().trimmed();
        return r;
    }
    // The headings the screen's list shows, left to right.
    static QStringList titulos(TfmrManejo& h) {
        QStringList r;
        auto* grade = qobject_cast<TvdDBGrid*>(h.GradeAtual());
        if (!grade) return r;
        QHeaderView* cab = grade->horizontalHeader();
        // The loop walks visual positions and converts each to its logical column, which keeps the
        // order seen on screen even if columns were moved. Hidden and zero-width columns are
        // skipped.
        for (int v = 0; v < cab->count(); ++v) {
            const int logico = cab->logicalIndex(v);
            if (!cab->isSectionHidden(logico) && cab->sectionSize(logico) > 0) r << grade->TituloColuna(logico).trimmed();
        }
        return r;
    }
    // The search is by tag alone, without the farm, so the tag has to be unique in the whole
    // table. An absent tag gives 0.
    int matriz(const QString& id) { return inteiro(QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE Id1 = '%1'").arg(id)); }

    // ---- the steps ------------------------------------------------------------------------------
    void marras(TfmrManejo& h) {
        inclui<TfmrCadMatrizIAE>(h, 0, 1, "marras", [&](TfmrCadMatrizIAE& f) {
            // Setting the index is followed by a direct call to the click handler, so that the
            // form reacts to the choice as it would to a user's click.
            f.rgTipoFemea->SetItemIndex(0);
            f.rgTipoFemeaClick();
            // the first start ships no breed: the user registers one from the breed's "+"
            const int antes = erros.size();
            // The breed form opens on top of the sow form, so one AoAbrir runs inside the other.
            // The breed made here is the one later typed by name for the boar and the other gilts.
            EXPECT_TRUE(ManejoTeste::AoAbrir<TfmrCadRacaIAE>(f.seRaca->GetBotaoCadastrar(), [&](TfmrCadRacaIAE& raca) {
                ativa(&raca);
                digita(raca.ednmRaca, QStringLiteral("LANDRACE"), raca.cbDesativar);
                raca.btConfirmar->click();
                Processa();
            }));
            // inclui also checks the errors of the whole step; this narrower check tells whether
            // the breed form caused them.
            EXPECT_EQ(erros.mid(antes), QStringList()) << "raça nova pelo +";
            EXPECT_TRUE(f.seRaca->text().contains(QStringLiteral("LANDRACE"))) << f.seRaca->text().toStdString();
            // the third tag has the ten characters the form takes: its death mark must still fit
            for (const char* id : {"101", "102", "ABCDEFGHIJ"}) {
                // The form stays open after Confirmar and takes the next sow. Type and breed are
                // set once before the loop and serve all three.
                digita(f.edId1, QString::fromLatin1(id), f.daEntrada);
                digita(f.daEntrada, data(kEntrada), f.daNascimento);
                digita(f.daNascimento, data(kEntrada.addDays(-180)), f.PesoEntrada);
                // the weight fields take digits as a till does: 130 kg with two decimals is 13000
                digita(f.PesoEntrada, QStringLiteral("13000"), f.edObs);
                f.btConfirmar->click();
                Processa();
            }
        });
        // Gilts enter with no cycle, so nuCiclos = 0 must match all three. The weight check below
        // proves that 13000 was read as 130.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = %1 AND nuCiclos = 0").arg(granja)), 3);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = %1 AND PesoEntrada = 130").arg(granja)), 3);
        QStringList ids = coluna(h, QStringLiteral("Id1"));
        // The list's own order is not under test, so the tags are sorted before the comparison.
        ids.sort();
        EXPECT_EQ(ids, (QStringList{"101", "102", "ABCDEFGHIJ"}));
    }
    void reprodutor(TfmrManejo& h) {
        // The breed LANDRACE must already be in the database, because this step types it into the
        // lookup instead of registering it.
        inclui<TfmrCadReprodutorIAE>(h, 0, 2, "reprodutor", [&](TfmrCadReprodutorIAE& f) {
            f.raTipo->SetItemIndex(0);
            f.raTipoClick();
            digita(f.edId1, QStringLiteral("R1"), f.daEntrada);
            digita(f.seRaca, QStringLiteral("LANDRACE"), f.daEntrada);
            digita(f.daEntrada, data(kEntrada), f.daNascimento);
            digita(f.daNascimento, data(kEntrada.addDays(-240)), f.PesoEntrada);
            digita(f.PesoEntrada, QStringLiteral("1500"), f.edId2);  // one decimal: 150,0 kg
            f.btConfirmar->click();
            Processa();
        });
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrReprodutor WHERE cdEmpresa = %1 AND PesoEntrada = 150").arg(granja)), 1);
        // The list must hold R1 and nothing else, so this step fits a farm that has no boar yet.
        EXPECT_EQ(coluna(h, QStringLiteral("Id1")), QStringList{"R1"});
    }
    void cobertura(TfmrManejo& h, const QString& id, const QDate& dia) {
        QString ciclo;
        inclui<TfmrCadCoberturaIAE>(h, 1, 21, "cobertura", [&](TfmrCadCoberturaIAE& f) {
            digita(f.seMatriz, id, f.daCobertura);
            // The label is read after the sow's field was left and before Confirmar, while the
            // form still exists.
            ciclo = f.lbCiclo->text();
            // Only the first service is filled in, which is why exactly one emrMonta row is
            // expected further down.
            const auto& s = f.Servicos[0];
            digita(s.data, data(dia), s.hora);
            digita(s.hora, QStringLiteral("0800"), s.reprodutor);
            digita(s.reprodutor, QStringLiteral("R1"), s.funcionario);
            f.btConfirmar->click();
            Processa();
        });
        // The sows covered here are new, so the label must show 1/1 and the row written must carry
        // Ciclo 1.
        EXPECT_EQ(ciclo, QStringLiteral("1/1")) << id.toStdString();
        const int m = matriz(id);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = %1 AND Ciclo = 1 AND dtCobertura = '%2'")
                              .arg(m)
                              .arg(dia.toString(Qt::ISODate))),
                  1)
            << id.toStdString();
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMonta M JOIN emrCobertura C ON C.cdCobertura = M.cdCobertura "
                                         "WHERE C.cdMatriz = %1")
                              .arg(m)),
                  1);
        // The sow's state changes with each step: G after the covering, L after the farrowing and
        // V after the nurse sow's weaning. Later steps depend on it.
        EXPECT_EQ(valor(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toString(), "G");
        EXPECT_TRUE(coluna(h, QStringLiteral("Matriz")).contains(id)) << coluna(h, QStringLiteral("Matriz")).join(',').toStdString();
    }

    // Visualizar of the item's list: the listing dialog prints every row the road wrote, in
    // the rows' order.
    void listagem(TfmrManejo& h, int fase, int item, const QString& titulo, const QStringList& linhas) {
        // `linhas` holds regular expressions, not plain text, so any special character in an
        // expected row would need escaping.
        escolhe(h, fase, item);
        const int antes = erros.size();
        h.spVisualizar->click();
        Processa();
        TfmrFiltroRelatorio* f = nullptr;
        // The dialog is looked for among the visible top-level windows after the click. If several
        // are visible, the last one found is used.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TfmrFiltroRelatorio*>(w); d && d->isVisible()) f = d;
        ASSERT_NE(f, nullptr) << "a listagem não abriu: " << mensagens.join(" | ").toStdString();
        TDocumentoRelatorio doc;
        bool previsto = false;
        // The hook must be in place before Visualizar is pressed. It copies the document out,
        // because the preview form is only reachable during the call.
        f->MostraPreview = [&](TfvdFormPreview2002& p) {
            doc = p.Documento();
            previsto = true;
        };
        f->btVisualizar->click();
        f->close();
        Processa();
        // Separates a preview that was never made from a document that lacks the expected text.
        ASSERT_TRUE(previsto) << mensagens.join(" | ").toStdString();
        // The folder removes itself at the end of the step, so the PDF written to extract the text
        // leaves nothing behind.
        QTemporaryDir pasta;
        const QString t = TextoDoPdf(doc, pasta.filePath(QStringLiteral("listagem.pdf")));
        EXPECT_TRUE(t.contains(titulo)) << t.toStdString();
        // Each search starts where the previous match ended, which proves the order. If 102 were
        // printed before 101, the pattern for 102 would find nothing after the row of 101.
        qsizetype pos = 0;
        for (const QString& l : linhas) {
            // The multiline option lets ^ match at the start of any line of the extracted text,
            // not just at its beginning.
            const QRegularExpressionMatch m = QRegularExpression(l, QRegularExpression::MultilineOption).match(t, pos);
            EXPECT_TRUE(m.hasMatch()) << l.toStdString() << "\n" << t.toStdString();
            // After a miss the position stays put, so the remaining rows are still checked and
            // reported.
            if (m.hasMatch()) pos = m.capturedEnd();
        }
        EXPECT_EQ(erros.mid(antes), QStringList());
    }

    void parto(TfmrManejo& h) {
        // The sow 101 must have been covered first; kParto is 115 days after that covering.
        inclui<TfmrCadPartoIAE>(h, 2, 31, "parto", [&](TfmrCadPartoIAE& f) {
            digita(f.seMatriz, QStringLiteral("101"), f.daInicioParto);
            digita(f.daInicioParto, data(kParto), f.nuVivo);
            digita(f.nuVivo, QStringLiteral("12"), f.nuNatimorto);
            digita(f.nuNatimorto, QStringLiteral("1"), f.PesoLeitao);
            digita(f.PesoLeitao, QStringLiteral("1500"), f.edObs);  // three decimals: 1,500 kg
            f.btConfirmar->click();
            Processa();
        });
        const int m = matriz(QStringLiteral("101"));
        // Cycle, live births and stillbirths are joined in one string, so a single comparison
        // checks the row. The sow has one farrowing row at this point; the nurse sow step adds a
        // second.
        EXPECT_EQ(valor(QStringLiteral("SELECT Ciclo || '|' || nuVivo || '|' || nuNatimorto FROM emrParto WHERE cdMatriz = %1").arg(m)).toString(),
                  QStringLiteral("1|12|1"));
        EXPECT_EQ(valor(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toString(), "L");
        EXPECT_EQ(coluna(h, QStringLiteral("Matriz")), QStringList{"101"});
        // titulos() skips hidden columns, so an empty text here would mean a visible column
        // without a heading.
        const QStringList cabecalho = titulos(h);
        EXPECT_FALSE(cabecalho.contains(QString())) << cabecalho.join(QLatin1Char('|')).toStdString();
    }
    void morteLeitao(TfmrManejo& h) {
        QString saldo;
        inclui<TfmrCadMorteMaternidadeIAE>(h, 2, 33, "morte de leitão", [&](TfmrCadMorteMaternidadeIAE& f) {
            digita(f.seMatriz, QStringLiteral("101"), f.daMovimentacao);
            // The balance is read before the death is saved: 12 live piglets, with the stillborn
            // one left out.
            saldo = f.lbSaldo->text();
            digita(f.daMovimentacao, data(kParto.addDays(2)), f.qtAnimais);
            digita(f.qtAnimais, QStringLiteral("1"), f.seFuncionario);
            // without a cause: the program's own refusal, nothing written
            const int antes = erros.size();
            f.btConfirmar->click();
            Processa();
            EXPECT_EQ(erros.mid(antes), QStringList{QStringLiteral("O campo \"Causa\" é obrigatório.")});
            // The refusal was expected, so it is taken out of erros again; otherwise the check in
            // inclui would fail the step. It remains in mensagens.
            erros = erros.mid(0, antes);
            // Counts such movements in the whole table, so it also requires that no earlier step
            // wrote one.
            EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE flTipo = 'O'")), 0);
            digita(f.seCausa, QStringLiteral("ESMAGAMENTO"), f.seFuncionario);
            // The second Confirmar uses the date and quantity typed before the refusal, which
            // shows that the form kept them.
            f.btConfirmar->click();
            Processa();
        });
        EXPECT_EQ(saldo, QStringLiteral("12 leitões")) << "o saldo da matriz depois do parto são os nascidos vivos";
        // Deaths are stored as negative quantities, so the sum is -1. This leaves 12 - 1 = 11
        // piglets for the weaning.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE flTipo = 'O' AND cdFase = 2 AND cdEmpresa = %1").arg(granja)), -1);
        EXPECT_EQ(coluna(h, QStringLiteral("Id1")), QStringList{"101"});
    }
    // Weaning into a lot created from the lot's "+" button.
    void desmame(TfmrManejo& h) {
        QString saldo, loteEscolhido;
        bool loteCriado = false;
        inclui<TfmrCadDesmameIAE>(h, 2, 34, "desmame", [&](TfmrCadDesmameIAE& f) {
            digita(f.seMatriz, QStringLiteral("101"), f.daDesmame);
            digita(f.daDesmame, data(kDesmame), f.nuDesmamado);
            // The balance is read after both the sow and the date have been entered, and before
            // the number weaned is typed.
            saldo = f.lbSaldo->text();
            digita(f.nuDesmamado, QStringLiteral("11"), f.PesoLeitao);
            digita(f.PesoLeitao, QStringLiteral("6500"), f.seLote);  // 6,500 kg
            const int antes = erros.size();
            // The new lot is not typed into the lookup; the form is expected to pick it up by
            // itself when the lot form closes, and the text read afterwards checks that.
            loteCriado = ManejoTeste::AoAbrir<TfmrCadLoteIAE>(f.seLote->GetBotaoCadastrar(), [&](TfmrCadLoteIAE& lote) {
                ativa(&lote);
                digita(lote.ednmLote, QStringLiteral("DESMAME 1"), lote.edObs);
                lote.btConfirmar->click();
                Processa();
            });
            EXPECT_EQ(erros.mid(antes), QStringList()) << "lote novo pelo +";
            loteEscolhido = f.seLote->text();
            f.btConfirmar->click();
            Processa();
        });
        EXPECT_TRUE(loteCriado);
        EXPECT_EQ(saldo, QStringLiteral("Leitões a desmamar: 11"));
        EXPECT_TRUE(loteEscolhido.contains(QStringLiteral("DESMAME 1"))) << loteEscolhido.toStdString();
        // The code is kept in the fixture because the later balances of this lot, up to the sale,
        // are checked through it.
        lote = inteiro(QStringLiteral("SELECT cdLote FROM emrLote WHERE nmLote = 'DESMAME 1'"));
        ASSERT_GT(lote, 0);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT nuDesmamado FROM emrDesmame WHERE cdMatriz = %1").arg(matriz(QStringLiteral("101")))), 11);
        // The weaning is entered on the phase 2 screen, but the piglets are counted in phase 4,
        // where the transfer later finds them.
        EXPECT_EQ(saldoLote(lote, 4), 11);
        EXPECT_EQ(coluna(h, QStringLiteral("Matriz")), QStringList{"101"});
    }
    int saldoLote(int cdLote, int fase) {
        // A lot's balance in a phase is the sum of its signed movements, and COALESCE turns a lot
        // without any into 0. For DESMAME 1 in phase 4 it goes from 11 to 20 and, after the
        // transfer, to 0.
        return inteiro(QStringLiteral("SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais WHERE cdLote = %1 AND cdFase = %2").arg(cdLote).arg(fase));
    }
    // The weaned sow becomes a nurse sow on her weaning day and raises piglets of other litters.
    void maeDeLeite(TfmrManejo& h) {
        QDate dia;
        bool dataFixa = false;
        inclui<TfmrCadMovimentacaoMaeDeLeiteIAE>(h, 2, 35, "mãe de leite", [&](TfmrCadMovimentacaoMaeDeLeiteIAE& f) {
            digita(f.seMaeDeLeite, QStringLiteral("101"), f.qtAnimais);
            // The date is read, not typed: the form fills it in and keeps the field disabled.
            dia = f.daMovimentacao->GetData();
            dataFixa = !f.daMovimentacao->isEnabled();
            digita(f.qtAnimais, QStringLiteral("9"), f.moDiasLeitao);
            // Focus goes back to the quantity just to leave the days field, so that its value is
            // taken before Confirmar.
            digita(f.moDiasLeitao, QStringLiteral("10"), f.qtAnimais);
            f.btConfirmar->click();
            Processa();
        });
        EXPECT_EQ(dia, kDesmame) << "a data é a da última operação da matriz";
        EXPECT_TRUE(dataFixa);
        const int m = matriz(QStringLiteral("101"));
        // The nurse sow gets a second farrowing row, told apart from the real one by its date. It
        // has no live births, 9 received, the same cycle 1, and a mean birth date 10 days before
        // kDesmame, from the age typed.
        EXPECT_EQ(valor(QStringLiteral("SELECT P.nuVivo || '|' || P.nuRecebido || '|' || P.Ciclo || '|' || P.dtMediaNascimento || '|' || "
                                       "C.flMaeDeLeite FROM emrParto P JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura "
                                       "WHERE P.cdMatriz = %1 AND P.dtInicioParto = '%2'")
                              .arg(m)
                              .arg(kDesmame.toString(Qt::ISODate)))
                      .toString(),
                  QStringLiteral("0|9|1|") + kDesmame.addDays(-10).toString(Qt::ISODate) + QStringLiteral("|S"));
        // State and nurse flag are read together: L because she is nursing again, S because she
        // does so as a nurse sow.
        EXPECT_EQ(valor(QStringLiteral("SELECT flEstadoReprodutivo || flMaeDeLeite FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toString(),
                  QStringLiteral("LS"));
        EXPECT_EQ(coluna(h, QStringLiteral("Matriz")), QStringList{"101"});
        EXPECT_EQ(coluna(h, QStringLiteral("nuRecebido")), QStringList{"9"});
    }
    // The nurse sow's weaning: her balance is the piglets she received; they join the weaning lot.
    void desmameMaeDeLeite(TfmrManejo& h) {
        QString saldo;
        inclui<TfmrCadDesmameIAE>(h, 2, 34, "desmame da mãe de leite", [&](TfmrCadDesmameIAE& f) {
            digita(f.seMatriz, QStringLiteral("101"), f.daDesmame);
            digita(f.daDesmame, data(kDesmameMaeDeLeite), f.nuDesmamado);
            // The balance of 9 comes from the received piglets alone; the 11 weaned earlier must
            // not appear in it.
            saldo = f.lbSaldo->text();
            digita(f.nuDesmamado, QStringLiteral("9"), f.PesoLeitao);
            digita(f.PesoLeitao, QStringLiteral("7500"), f.seLote);  // 7,500 kg
            // The lot is typed by name this time, because desmame already created it.
            digita(f.seLote, QStringLiteral("DESMAME 1"), f.PesoLeitao);
            f.btConfirmar->click();
            Processa();
        });
        EXPECT_EQ(saldo, QStringLiteral("Leitões a desmamar: 9"));
        const int m = matriz(QStringLiteral("101"));
        // The sow now has two weanings, so the number 9 is what picks out the new one.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrDesmame WHERE cdMatriz = %1 AND nuDesmamado = 9").arg(m)), 1);
        EXPECT_EQ(valor(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toString(), "V");
        // The lot holds the 11 of the first weaning plus these 9, which makes 20.
        EXPECT_EQ(saldoLote(lote, 4), 20);
        EXPECT_EQ(coluna(h, QStringLiteral("Matriz")), (QStringList{"101", "101"}));
    }
    // A fresh farm buys piglets into a lot it makes from the lot's "+".
    void compraLote(TfmrManejo& h) {
        bool loteCriado = false;
        QString loteEscolhido;
        inclui<TfmrCadCompraLoteIAE>(h, 4, 55, "compra de lote", [&](TfmrCadCompraLoteIAE& f) {
            const int antes = erros.size();
            // Here the lot is created before any other field is filled, so the form has to accept
            // the new lot while still empty.
            loteCriado = ManejoTeste::AoAbrir<TfmrCadLoteIAE>(f.seLote->GetBotaoCadastrar(), [&](TfmrCadLoteIAE& l) {
                ativa(&l);
                digita(l.ednmLote, QStringLiteral("COMPRA 1"), l.edObs);
                l.btConfirmar->click();
                Processa();
            });
            EXPECT_EQ(erros.mid(antes), QStringList()) << "lote novo pelo +";
            loteEscolhido = f.seLote->text();
            digita(f.daMovimentacao, data(kCompra), f.qtAnimais);
            digita(f.qtAnimais, QStringLiteral("20"), f.Peso);
            // The 140 kg for 20 piglets work out at 7 kg a head.
            digita(f.Peso, QStringLiteral("14000"), f.IdadeMedia);  // 140,00 kg
            digita(f.IdadeMedia, QStringLiteral("24"), f.moValor);
            f.btConfirmar->click();
            Processa();
        });
        EXPECT_TRUE(loteCriado) << "a compra não oferece o + do lote";
        EXPECT_TRUE(loteEscolhido.contains(QStringLiteral("COMPRA 1"))) << loteEscolhido.toStdString();
        // Kept apart from `lote` so that later steps can prove that moving one lot leaves the
        // other alone.
        loteCompra = inteiro(QStringLiteral("SELECT cdLote FROM emrLote WHERE nmLote = 'COMPRA 1'"));
        ASSERT_GT(loteCompra, 0);
        EXPECT_EQ(saldoLote(loteCompra, 4), 20);
        // The purchase must not touch the weaned lot, which shares phase 4 and also happens to
        // hold 20.
        EXPECT_EQ(saldoLote(lote, 4), 20);
        EXPECT_EQ(coluna(h, QStringLiteral("nmLote")), QStringList{"COMPRA 1"});
    }
    // The bought lot graded in the nursery from the grades a first start ships.
    void classificacao(TfmrManejo& h) {
        QString escolhida;
        inclui<TfmrClassificacaoLoteIAE>(h, 4, 510, "classificação do lote", [&](TfmrClassificacaoLoteIAE& f) {
            // No date is typed, and the row read back must carry today's date, so the test relies
            // on the form's own default.
            digita(f.seLote, QStringLiteral("COMPRA 1"), f.seClassificacao);
            digita(f.seClassificacao, QStringLiteral("BOM"), f.seLote);
            escolhida = f.seClassificacao->text();
            f.btConfirmar->click();
            Processa();
        });
        EXPECT_TRUE(escolhida.contains(QStringLiteral("BOM"))) << escolhida.toStdString();
        // Grade and date come back as one string such as BOM|2025-03-01, with the date in ISO
        // form. The query is tied to the farm, the bought lot and phase 4.
        EXPECT_EQ(valor(QStringLiteral("SELECT C.nmClassificacaoLote || '|' || H.dtClassificacao FROM emrHistoricoClassificacaoLote H "
                                       "JOIN emrClassificacaoLote C ON C.cdClassificacaoLote = H.cdClassificacaoLote "
                                       "WHERE H.cdEmpresa = %1 AND H.cdLote = %2 AND H.cdFase = 4")
                              .arg(granja)
                              .arg(loteCompra))
                      .toString(),
                  QStringLiteral("BOM|") + kHoje.toString(Qt::ISODate));
        EXPECT_EQ(coluna(h, QStringLiteral("nmLote")), QStringList{"COMPRA 1"});
        EXPECT_EQ(coluna(h, QStringLiteral("nmClassificacaoLote")), QStringList{"BOM"});
    }
    void transfereFase(TfmrManejo& h) {
        inclui<TfmrCadTransfFaseIAE>(h, 4, 52, "transferência de fase", [&](TfmrCadTransfFaseIAE& f) {
            digita(f.seLote, QStringLiteral("DESMAME 1"), f.daMovimentacao);
            digita(f.daMovimentacao, data(kTransferencia), f.qtAnimais);
            // The whole lot moves, 11 + 9 = 20 animals, so nothing may stay behind in phase 4.
            // This needs both weanings to have been saved.
            digita(f.qtAnimais, QStringLiteral("20"), f.Peso);
            digita(f.Peso, QStringLiteral("45000"), f.IdadeMedia);  // 450,00 kg
            f.btConfirmar->click();
            Processa();
        });
        EXPECT_EQ(saldoLote(lote, 4), 0);
        EXPECT_EQ(saldoLote(lote, 6), 20);
        EXPECT_EQ(saldoLote(loteCompra, 4), 20) << "o outro lote da creche fica";
    }
    void vendaLote(TfmrManejo& h) {
        inclui<TfmrCadVendaLoteIAE>(h, 6, 71, "venda de lote", [&](TfmrCadVendaLoteIAE& f) {
            digita(f.daMovimentacao, data(kVenda), f.seEntidade);
            // the first start ships no buyer: the user registers one from the buyer's "+"
            const int antes = erros.size();
            // The buyer is registered from inside the sale form, so the sale must keep the date
            // already typed while the other form is open.
            EXPECT_TRUE(ManejoTeste::AoAbrir<TfmrCadEntidadeIAE>(f.seEntidade->GetBotaoCadastrar(), [&](TfmrCadEntidadeIAE& e) {
                ativa(&e);
                digita(e.ebNome, QStringLiteral("FRIGORIFICO UM"), e.ebNomeFantasia);
                e.btConfirmar->click();
                Processa();
            }));
            EXPECT_EQ(erros.mid(antes), QStringList()) << "comprador novo pelo +";
            EXPECT_TRUE(f.seEntidade->text().contains(QStringLiteral("FRIGORIFICO UM"))) << f.seEntidade->text().toStdString();
            digita(f.seLote, QStringLiteral("DESMAME 1"), f.qtAnimais);
            digita(f.qtAnimais, QStringLiteral("19"), f.Peso);
            digita(f.Peso, QStringLiteral("209000"), f.moValor);  // 2.090,00 kg
            // The lot, quantity and weight typed above become one line of the load when this
            // button is pressed. The totals of the load are typed afterwards.
            f.btAddAnimal->click();
            Processa();
            digita(f.moValor, QStringLiteral("1600000"), f.PesoTotal);  // R$ 16.000,00
            digita(f.PesoTotal, QStringLiteral("209000"), f.moValor);
            // the load travels with its transit document
            QTest::mouseClick(f.cbGTA, Qt::LeftButton, {}, QPoint(6, f.cbGTA->height() / 2));
            Processa();
            EXPECT_TRUE(f.cbGTA->Checked());
            digita(f.edtGTA, QStringLiteral("GTA-2026"), f.daGTA);
            // The document is dated one day before the sale, and the loading takes place on the
            // day of the sale.
            digita(f.daGTA, data(kVenda.addDays(-1)), f.daCarrega);
            digita(f.daCarrega, data(kVenda), f.moValor);
            f.btConfirmar->click();
            Processa();
        });
        // 20 animals arrived in phase 6 and 19 were sold, so one remains.
        EXPECT_EQ(saldoLote(lote, 6), 1);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal WHERE cdEmpresa = %1").arg(granja)), 1);
        EXPECT_EQ(valor(QStringLiteral("SELECT GTA FROM emrCargaAnimal WHERE cdEmpresa = %1").arg(granja)).toString(), "GTA-2026");
    }
    // The sale's row, the "Boletim Sanitário" button: the dialog has the row's load chosen and
    // Visualizar previews the bulletin of the 19 animals sold.
    void boletim(TfmrManejo& h) {
        escolhe(h, 6, 71);
        // The sale must have been the farm's only one, since row 0 is taken as the row to print.
        ASSERT_EQ(h.qyDados->RecordCount(), 1);
        // The row is made current through its load code, because the bulletin's dialog takes its
        // load from the selected row.
        ASSERT_TRUE(ManejoTeste::Posiciona(h, qobject_cast<TvdDBGrid*>(h.GradeAtual()), QStringLiteral("cdCargaAnimal"),
                                           h.qyDados->Valor(0, h.qyDados->IndiceCampo(QStringLiteral("cdCargaAnimal"))).toInt()));
        ASSERT_TRUE(h.spBoletimSanitario->isVisible());
        QTemporaryDir pasta;
        QString escolhida, texto;
        const int antes = erros.size();
        const bool aberto = ManejoTeste::AoAbrir<TfmrFiltroRelBoletimSanitario>(h.spBoletimSanitario, [&](TfmrFiltroRelBoletimSanitario& d) {
            escolhida = d.seGTA->text();
            TDocumentoRelatorio doc;
            // The hook copies the document instead of letting a preview wait for the user, so it
            // must be set before Visualizar is pressed.
            d.MostraPreview = [&doc](TfvdFormPreview2002& p) { doc = p.Documento(); };
            d.btVisualizar->click();
            Processa();
            // The text is extracted while the dialog is still open. simplified() turns line breaks
            // and repeated spaces into single spaces, so a phrase split over lines still matches.
            texto = TextoDoPdf(doc, pasta.filePath(QStringLiteral("boletim.pdf"))).simplified();
        });
        ASSERT_TRUE(aberto) << "boletim: " << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(erros.mid(antes), QStringList()) << "boletim";
        EXPECT_EQ(escolhida, QStringLiteral("GTA-2026"));
        // The compared title stops before its accented letter, so the match does not depend on how
        // that letter is extracted from the PDF.
        EXPECT_TRUE(texto.contains(QStringLiteral("BOLETIM SANIT"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("GTA-2026"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Quantidade de animais: 19"))) << texto.toStdString();
    }
    // The death of the active sow with the tag: her tag takes the mark "@" and the death's number.
    void morteMatriz(TfmrManejo& h, const QString& id, int vez) {
        inclui<TfmrCadMorteMatrizReprodutorIAE>(h, 0, 6, "morte de matriz", [&](TfmrCadMorteMatrizReprodutorIAE& f) {
            // `vez` is the running number of the death in this farm and must count up from 1,
            // because it is used both in the expected mark and in the expected row counts.
            digita(f.seAnimal, id, f.daOcorrencia);
            digita(f.daOcorrencia, data(kMorte), f.seCausa);
            digita(f.seCausa, QStringLiteral("MORTE SÚBITA"), f.daOcorrencia);
            // A picture of the filled form is saved in the temporary folder when this environment
            // variable is not empty; the test result does not depend on it.
            if (!qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) f.grab().save(QDir::temp().filePath(QStringLiteral("morte_matriz.png")));
            f.btConfirmar->click();
            Processa();
        });
        // For the first death of ABCDEFGHIJ this gives ABCDEFGHIJ@1, two characters longer than
        // the tag the form accepts.
        const QString marcado = id + QStringLiteral("@") + QString::number(vez);
        EXPECT_EQ(valor(QStringLiteral("SELECT flSituacao FROM emrMatriz WHERE cdEmpresa = %1 AND Id1 = '%2'").arg(granja).arg(marcado)).toString(), "M");
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdTipoOcorrencia = 1 AND cdCausa = 26 AND cdEmpresa = %1").arg(granja)), vez);
        // inclui left the screen on the deaths' item, so this counts the deaths listed and has to
        // come before the change to the sows' list.
        EXPECT_EQ(coluna(h, QStringLiteral("Id")).count(), vez) << coluna(h, QStringLiteral("Id")).join(',').toStdString();
        // the sows' list shows every sow with that tag by her marked identification
        escolhe(h, 0, 1);
        EXPECT_TRUE(coluna(h, QStringLiteral("Id1")).contains(marcado)) << coluna(h, QStringLiteral("Id1")).join(',').toStdString();
    }

    // A gilt of a breed the database already has.
    void marra(TfmrManejo& h, const QString& id) {
        inclui<TfmrCadMatrizIAE>(h, 0, 1, "marra", [&](TfmrCadMatrizIAE& f) {
            f.rgTipoFemea->SetItemIndex(0);
            f.rgTipoFemeaClick();
            digita(f.edId1, id, f.daEntrada);
            // The breed is looked up by name, so some earlier step, even one in another farm of
            // the same database, must have registered it.
            digita(f.seRaca, QStringLiteral("LANDRACE"), f.daEntrada);
            digita(f.daEntrada, data(kEntrada), f.daNascimento);
            digita(f.daNascimento, data(kEntrada.addDays(-180)), f.PesoEntrada);
            digita(f.PesoEntrada, QStringLiteral("13000"), f.edObs);
            f.btConfirmar->click();
            Processa();
        });
        // Exactly one row must hold the bare tag. A dead sow does not disturb the count, because
        // her row now carries the tag with its mark.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = %1 AND Id1 = '%2'").arg(granja).arg(id)), 1);
    }
    // A covering of the first empty sow of the farm entered, with any of its boars.
    void coberturaQualquer(TfmrManejo& h, const QDate& dia) {
        // The farm is taken from the application and not from `granja`, so this also works in the
        // demonstration farm, whose code the fixture does not store.
        const QString empresa = vdAplicacao.GetEmpresa();
        // A null state counts as V, so a gilt that was never covered qualifies. Ordering by tag
        // makes the choice repeatable: with P1 and P2 both free, P1 is taken.
        const QString id = valor(QStringLiteral("SELECT FIRST 1 Id1 FROM emrMatriz WHERE cdEmpresa = %1 AND flSituacao = 'A' "
                                                "AND COALESCE(flEstadoReprodutivo, 'V') = 'V' ORDER BY Id1")
                                     .arg(empresa))
                               .toString()
                               .trimmed();
        // Rows marked as semen are left out, so the service is recorded with an animal.
        const QString boar = valor(QStringLiteral("SELECT FIRST 1 Id1 FROM emrReprodutor WHERE cdEmpresa = %1 AND flSituacao = 'A' "
                                                  "AND COALESCE(flEhSemen, 'N') <> 'S' ORDER BY Id1")
                                       .arg(empresa))
                                 .toString()
                                 .trimmed();
        // Without an empty sow or a boar the form would be filled with blanks, so the step stops
        // here with a clear cause.
        ASSERT_FALSE(id.isEmpty());
        ASSERT_FALSE(boar.isEmpty());
        const QString conta = QStringLiteral("SELECT COUNT(*) FROM emrCobertura C JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz "
                                             "WHERE M.cdEmpresa = %1 AND M.Id1 = '%2'")
                                  .arg(empresa, id);
        // The sow may have earlier coverings in a farm with history, so the check is for one more
        // than before, not for a fixed number.
        const int antes = inteiro(conta);
        QString ciclo;
        inclui<TfmrCadCoberturaIAE>(h, 1, 21, "cobertura", [&](TfmrCadCoberturaIAE& f) {
            digita(f.seMatriz, id, f.daCobertura);
            ciclo = f.lbCiclo->text();
            const auto& sv = f.Servicos[0];
            digita(sv.data, data(dia), sv.hora);
            digita(sv.hora, QStringLiteral("0800"), sv.reprodutor);
            digita(sv.reprodutor, boar, sv.funcionario);
            f.btConfirmar->click();
            Processa();
        });
        // The cycle's value depends on the sow's history, so the label just has to be filled.
        EXPECT_FALSE(ciclo.isEmpty()) << id.toStdString();
        EXPECT_EQ(inteiro(conta), antes + 1) << id.toStdString();
        EXPECT_TRUE(coluna(h, QStringLiteral("Matriz")).contains(id));
    }
    // Every list of the phase's items opens without a word.
    void percorreItens(TfmrManejo& h, int fase, std::initializer_list<int> itens) {
        for (int item : itens) {
            // The count is taken again for each item, so a failure names the item that caused it.
            const int antes = erros.size();
            escolhe(h, fase, item);
            EXPECT_EQ(erros.mid(antes), QStringList()) << "fase " << fase << ", item " << item;
        }
    }
    void mudaDeGranja(TfmrMenu& menu, int cdEmpresa) {
        // The menu's actions carry the farm code as data, so the farm is found by its code and not
        // by its name.
        QAction* acao = nullptr;
        for (QAction* a : menu.mnMudarGranja->actions())
            if (a->data().toString() == QString::number(cdEmpresa)) acao = a;
        ASSERT_NE(acao, nullptr) << "a granja " << cdEmpresa << " não está em Mudar de granja";
        acao->trigger();
        Processa();
        // The assertion stops before `granja` is updated, so the fixture never names a farm the
        // application did not enter.
        ASSERT_EQ(vdAplicacao.GetEmpresa(), QString::number(cdEmpresa));
        granja = cdEmpresa;
    }
    void entra(TfmrMenu& menu, int cdEmpresa) {
        // Pending events are handled first, so that the login window asked for by the caller has
        // opened before it is looked up.
        Processa();
        auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
        ASSERT_NE(login, nullptr) << mensagens.join(" | ").toStdString();
        login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
        login->ebSenha->setText(ProgramaTeste::kSenha);
        ASSERT_TRUE(login->SelecionaGranja(QString::number(cdEmpresa)));
        login->btConfirmarClick();
        Processa();
        ASSERT_EQ(menu.FormLoginAberto(), nullptr) << mensagens.join(" | ").toStdString();
        ASSERT_EQ(vdAplicacao.GetEmpresa(), QString::number(cdEmpresa));
        // Updated once the login is confirmed, because the queries of the steps filter by this
        // code.
        granja = cdEmpresa;
    }

    // Lançamentos from the main window's menu; `uso` runs while it is open.
    void usaManejo(TfmrMenu& menu, const std::function<void(TfmrManejo&)>& uso) {
        // The action is recognised by the form name stored in its vdFormName property, so its
        // caption and place in the menu do not matter.
        QAction* lancamentos = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrManejo")) lancamentos = a;
        ASSERT_NE(lancamentos, nullptr);
        bool usado = false;
        QTimer vigia;
        vigia.setInterval(20);
        // The timer looks for the window while trigger() is still running, so the steps can go on
        // even if opening the form does not return until it is closed.
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            TfmrManejo* f = nullptr;
            for (QWidget* w : QApplication::allWidgets())
                if (auto* m = qobject_cast<TfmrManejo*>(w); m && m->isVisible()) f = m;
            // The steps process events themselves, so the timer could fire again inside them. The
            // flag and the stop, both set before `uso` runs, keep it from starting twice.
            if (!f || usado) return;
            usado = true;
            vigia.stop();
            uso(*f);
            // The window is closed here so that an opening call waiting for it can return.
            f->close();
        });
        vigia.start();
        lancamentos->trigger();
        // If trigger() returned at once, the timer still needs events to find the window; 50
        // rounds limit the wait when it never appears.
        for (int i = 0; i < 50 && !usado; ++i) Processa();
        vigia.stop();
        Processa();
        ASSERT_TRUE(usado) << "Lançamentos não abriu: " << mensagens.join(" | ").toStdString();
    }

    // The dates count from today, so the whole story stays in the past whenever the test runs. In
    // days before today: entry 230, covering 200, farrowing 85, weaning 64, purchase 63, nurse
    // sow's weaning 43, transfer 24, sale 14, death 2. Each member uses earlier ones, so their
    // declaration order must be kept.
    const QDate kHoje = QDate::currentDate();
    const QDate kEntrada = kHoje.addDays(-230);
    const QDate kCobertura = kHoje.addDays(-200);
    const QDate kParto = kCobertura.addDays(115);
    const QDate kDesmame = kParto.addDays(21);
    const QDate kCompra = kDesmame.addDays(1);
    const QDate kDesmameMaeDeLeite = kDesmame.addDays(21);
    // Falls 19 days after the nurse sow's weaning, so both groups of piglets are in the lot by
    // then.
    const QDate kTransferencia = kDesmame.addDays(40);
    const QDate kVenda = kTransferencia.addDays(10);
    const QDate kMorte = kHoje.addDays(-2);
    // Zero means that the lot has not been created yet; desmame and compraLote fill these in.
    int lote = 0, loteCompra = 0;

    TAmbienteTeste amb;
    // An error appears in both `mensagens` and `erros`; the questions are kept apart in
    // `perguntas`.
    QStringList mensagens, perguntas, erros;
    int granja = 0;
};

TEST_F(RoteiroRebanho, UmAnoDoRebanhoNaGranjaPropria) {
    // Set on the last line of the steps. An assertion inside a lambda leaves just that lambda, so
    // this flag is what shows that the end was reached.
    bool percorreu = false;
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu& menu) {
                  granja = ProgramaTeste::RespondePrimeiraExecucao(menu);
                  ASSERT_GT(granja, 0) << mensagens.join(" | ").toStdString();
                  ASSERT_EQ(erros, QStringList());
                  usaManejo(menu, [&](TfmrManejo& h) {
                      marras(h);
                      reprodutor(h);
                      cobertura(h, QStringLiteral("101"), kCobertura);
                      // A fatal assertion in a step returns from that step alone, so the test has
                      // to ask for failures itself before going on to steps that need its rows.
                      if (HasFailure()) return;
                      cobertura(h, QStringLiteral("102"), kCobertura.addDays(1));
                      // Run after both coverings, so the listing has two rows whose order can be
                      // checked.
                      listagem(h, 1, 21, QStringLiteral("Listagem: Cobertura"),
                               {QStringLiteral("^101 +1 ") + data(kCobertura), QStringLiteral("^102 +1 ") + data(kCobertura.addDays(1)),
                                QStringLiteral("Total de registros: +2")});
                      parto(h);
                      morteLeitao(h);
                      desmame(h);
                      // The steps below need the lot and the balance left by the weaning, and
                      // would only add misleading failures without them.
                      if (HasFailure()) return;
                      maeDeLeite(h);
                      desmameMaeDeLeite(h);
                      compraLote(h);
                      classificacao(h);
                      // and the grade listed by the phase's classification item
                      listagem(h, 4, 510, QStringLiteral("Classificação"), {QStringLiteral("^COMPRA 1 +BOM.* ") + data(kHoje)});
                      transfereFase(h);
                      vendaLote(h);
                      boletim(h);
                      morteMatriz(h, QStringLiteral("ABCDEFGHIJ"), 1);
                      // the tag is free again: a second sow takes it and dies too
                      marra(h, QStringLiteral("ABCDEFGHIJ"));
                      // The second death must be marked @2: the number goes up although the tag is
                      // the same, which keeps the two dead sows apart.
                      morteMatriz(h, QStringLiteral("ABCDEFGHIJ"), 2);
                      percorreu = true;
                  });
              }),
              0);
    EXPECT_TRUE(percorreu);
    // whatever was said on the road was the program's own Portuguese
    for (const QString& m : mensagens + perguntas)
        for (const char* intruso : {"SQL", "Table unknown", "campo [", "PROPRIEDADE", "Fomulário"})
            EXPECT_FALSE(m.contains(QLatin1String(intruso))) << m.toStdString();
}

// Every way into a farm prepares the run's work tables: another farm of the database, the
// demonstration farm and the way back through the login. On each, the hub's lists open and a
// covering (which reads the sow's work tables) is saved.
TEST_F(RoteiroRebanho, OutraGranjaEDemonstracaoTemTabelasDeTrabalho) {
    bool percorreu = false;
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu& menu) {
                  const int propria = ProgramaTeste::RespondePrimeiraExecucao(menu);
                  ASSERT_GT(propria, 0) << mensagens.join(" | ").toStdString();
                  granja = propria;
                  // "Criar uma nova Granja" belongs to a subsystem this build lacks: the second farm
                  // comes from the first run's own writer, and the menu is listed again as at login
                  const int segunda = CriaNovaGranja(vdDataModule->ADOConnection(), QStringLiteral("Granja Segunda"));
                  // The farm's code must be valid before the menu is rebuilt, because mudaDeGranja
                  // looks it up there.
                  ASSERT_GT(segunda, 0);
                  menu.ConfiguraMenuGranjas(false);
                  ASSERT_TRUE(menu.miMudarGranja->isVisible());

                  mudaDeGranja(menu, segunda);
                  if (HasFailure()) return;
                  usaManejo(menu, [&](TfmrManejo& h) {
                      // This also registers the breed LANDRACE, which the gilts and the boar of
                      // the first farm use later, so the second farm has to come first.
                      marras(h);
                      reprodutor(h);
                      cobertura(h, QStringLiteral("101"), kCobertura);
                  });
                  mudaDeGranja(menu, propria);
                  if (HasFailure()) return;
                  usaManejo(menu, [&](TfmrManejo& h) {
                      // Two gilts are needed because the covering below takes P1 out of the empty
                      // sows, and the one made after the return through the login then takes P2.
                      marra(h, QStringLiteral("P1"));
                      marra(h, QStringLiteral("P2"));
                      reprodutor(h);
                      coberturaQualquer(h, kCobertura);
                  });
                  if (HasFailure()) return;

                  menu.miEntrarDemonstracao->trigger();
                  Processa();
                  // Entry into the demonstration farm is checked by name, as its code is not known
                  // to the test.
                  ASSERT_EQ(vdAplicacao.GetNomeEmpresa(), NomeGranjaDemonstracao) << mensagens.join(" | ").toStdString();
                  usaManejo(menu, [&](TfmrManejo& h) {
                      percorreItens(h, 2, {31, 32, 35, 33, 34});
                      percorreItens(h, 4, {55, 52, 53, 54, 51, 510});
                      // The sow and the boar are picked from the animals this farm already has, so
                      // no registration is needed first.
                      coberturaQualquer(h, kHoje);
                  });
                  if (HasFailure()) return;

                  ASSERT_TRUE(menu.miVoltarMinhaGranja->isVisible());
                  menu.miVoltarMinhaGranja->trigger();
                  // Going back leads through the login window, unlike the change of farm by menu,
                  // so the user and password are entered again.
                  entra(menu, propria);
                  if (HasFailure()) return;
                  usaManejo(menu, [&](TfmrManejo& h) { coberturaQualquer(h, kCobertura.addDays(1)); });
                  percorreu = true;
              }),
              0);
    EXPECT_TRUE(percorreu);
    // Covers the whole run, including errors raised between steps, such as during a change of
    // farm, which the checks inside inclui do not see.
    EXPECT_EQ(erros, QStringList());
}

}  // namespace
