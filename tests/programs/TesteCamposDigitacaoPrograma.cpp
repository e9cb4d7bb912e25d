// Number and date fields typed as a user types them, on the database the program's first start
// made: every registered form's fields (a value, a value over the selection, a value with
// separators, a wrong one), and the feed mill's purchase typed and saved.
#include "core/app/RegistroFormularios.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "feedmill/forms/TffabCadCompraIngredienteIAE.h"
#include "feedmill/forms/TffabFabricaRacao.h"
#include "programs/ProgramaTeste.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/JanelaAberta.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/util/FormPrincipal.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <iostream>

namespace {

using ProgramaTeste::CriaFormularioDeInclusao;
using ProgramaTeste::Processa;

const QString kNaoCabe = QStringLiteral("o valor não cabe no campo; confira o número digitado.");

// The main window and the logins are the program's frame, not forms a user opens.
bool ForaDoPercurso(const QString& classe) {
    static const QStringList fora = {QStringLiteral("TfmrMenu"),         QStringLiteral("TfcusUlmbrookMenu"), QStringLiteral("TfcusMenuDrosella"),
                                     QStringLiteral("TfcusTavirelMenu"), QStringLiteral("TfcusMenuQuenda"),   QStringLiteral("TfcusPeltrinMenu"),
                                     QStringLiteral("TfvdFormLogin2002"), QStringLiteral("TfmrLogin")};
    return fora.contains(classe);
}

// The caption of the label that focuses the field, as the user reads it.
QString Rotulo(QWidget* campo) {
    for (TvdStaticText* r : campo->window()->findChildren<TvdStaticText*>())
        if (r->FocusControl() == campo) return r->text().remove(QLatin1Char('&')).trimmed().remove(QRegularExpression(QStringLiteral(":$")));
    return {};
}

void SelecionaTudo(QWidget* w) { QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier); }

class CamposDigitacao : public ProgramaTeste::TProgramaIniciado {
protected:
    // Types into one number field; what went wrong, one line each.
    void Numero(const QString& onde, TvdMoney* m, QStringList& falhas) {
        const int dec = qMax(0, m->vdDecimals());
        const double escala = std::pow(10.0, dec);
        const auto cabe = [m](const QString& digitos, int d) {
            return m->MaxLength() <= 0 || TvdMoney::FormataDigitos(digitos, d).size() <= m->MaxLength();
        };
        const auto confere = [&](const char* passo, double esperado) {
            if (std::abs(m->GetValor() - esperado) > 1e-9)
                falhas << QStringLiteral("%1 (%2): '%3' em vez de %4").arg(onde, QString::fromLatin1(passo), m->text()).arg(esperado);
        };
        m->setFocus(Qt::TabFocusReason);
        Processa();
        if (m->window()->focusWidget() != m) ++semFoco;
        else if (m->selectedText() != m->text()) falhas << onde + QStringLiteral(": o foco não seleciona o valor '") + m->text() + '\'';
        // a value, digits from the right
        if (cabe(QStringLiteral("1234"), dec)) {
            QTest::keyClicks(m, QStringLiteral("1234"));
            confere("valor", 1234 / escala);
        }
        // a value over the whole value selected
        SelecionaTudo(m);
        if (m->selectedText() != m->text()) falhas << onde + QStringLiteral(": Ctrl+A não seleciona");
        QTest::keyClicks(m, QStringLiteral("5"));
        confere("sobre a seleção", 5 / escala);
        // a value with separators: the thousands passed over, the decimals after the comma
        SelecionaTudo(m);
        if (cabe(QStringLiteral("12345"), dec > 0 ? 1 : 0) && cabe(QStringLiteral("12345") + QString(dec, '0'), dec)) {
            QTest::keyClicks(m, QStringLiteral("1.234,5"));
            confere("com separadores", dec > 0 ? 1234.5 : 12345);
        }
        // a wrong one: more digits than the field holds, refused with the field named, once
        SelecionaTudo(m);
        const qsizetype antes = mensagens.size();
        QTest::keyClicks(m, QStringLiteral("98765432109876543"));
        const QStringList novas = mensagens.mid(antes);
        const QString nome = Rotulo(m);
        if (novas.size() != 1 || !novas[0].endsWith(kNaoCabe) || (!nome.isEmpty() && !novas[0].startsWith(nome + QStringLiteral(": "))))
            falhas << onde + QStringLiteral(": recusa '") + novas.join(QStringLiteral(" | ")) + '\'';
        if (TvdMoney::Digitos(m->text()).size() > TvdMoney::MaximoDigitos) falhas << onde + QStringLiteral(": guardou ") + m->text();
        m->Clear();
    }

    int semFoco = 0;  // fields the form kept the focus away from

    // Types into one date field.
    void Data(const QString& onde, TvdDate* d, QStringList& falhas) {
        const auto confere = [&](const char* passo, const QString& teclas) {
            SelecionaTudo(d);
            QTest::keyClicks(d, teclas);
            try {
                d->ProcessaSaida();
                if (d->text() != QLatin1String("10/12/2026") || d->GetData() != QDate(2026, 12, 10))
                    falhas << QStringLiteral("%1 (%2): '%3'").arg(onde, QString::fromLatin1(passo), d->text());
            } catch (const std::exception& e) {
                falhas << QStringLiteral("%1 (%2): %3").arg(onde, QString::fromLatin1(passo), MensagemDaExcecao(e));
            }
        };
        d->SetData(QDate(2026, 12, 16));
        d->setFocus(Qt::TabFocusReason);
        Processa();
        // a form may hold the focus in the field before (its own check refused what the test
        // left there): the typing is still checked, the leaving only where the focus came
        const bool focado = d->window()->focusWidget() == d;
        if (!focado) ++semFoco;
        // (the exit of the field before may have rewritten this date: the whole of it is selected)
        if (focado && d->selectedText() != d->text()) falhas << onde + QStringLiteral(": o foco não seleciona a data");
        confere("sem separadores", QStringLiteral("10122026"));
        confere("com separadores", QStringLiteral("10/12/2026"));
        // a short entry: one message, the focus kept in the field
        SelecionaTudo(d);
        QTest::keyClicks(d, QStringLiteral("103"));
        try {
            d->ProcessaSaida();
            falhas << onde + QStringLiteral(": '103' aceito como ") + d->text();
        } catch (const EvdErro& e) {
            if (e.Mensagem() != QStringLiteral("Data inválida!")) falhas << onde + QStringLiteral(": '103' deu '") + e.Mensagem() + '\'';
        }
        if (!focado) {
            d->clear();
            return;
        }
        const qsizetype antes = mensagens.size();
        d->clearFocus();
        Processa();
        const QStringList novas = mensagens.mid(antes);
        if (novas != QStringList{QStringLiteral("Data inválida!")}) falhas << onde + QStringLiteral(": '103' deu '") + novas.join(QStringLiteral(" | ")) + '\'';
        if (d->window()->focusWidget() != d) falhas << onde + QStringLiteral(": o foco saiu com '103'");
        d->clear();
    }
};

// Every registered form: each number and date field takes a value, a value over the selection,
// a value with separators, and refuses a wrong one with one message.
TEST_F(CamposDigitacao, NumerosEDatasDeCadaFormulario) {
    QStringList falhas;
    int numeros = 0, datas = 0, formularios = 0;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        for (const QString& classe : FormulariosMirel()) {
            if (ForaDoPercurso(classe)) continue;
            QPointer<QWidget> f;
            try {
                // the keys go to the window the user works in
                f = CriaFormularioDeInclusao(classe, true);
            } catch (const std::exception&) {
                continue;  // the newcomer's test says which forms do not open
            }
            if (!f) continue;
            ++formularios;
            const auto editavel = [&f](QLineEdit* e) { return e->isVisibleTo(f) && e->isEnabled() && !e->isReadOnly(); };
            for (TvdMoney* m : f->findChildren<TvdMoney*>())
                if (f && editavel(m)) {
                    ++numeros;
                    Numero(classe + QStringLiteral(" / ") + m->objectName(), m, falhas);
                }
            for (TvdDate* d : f->findChildren<TvdDate*>())
                if (f && editavel(d)) {
                    ++datas;
                    Data(classe + QStringLiteral(" / ") + d->objectName(), d, falhas);
                }
            if (!f) continue;
            f->close();
            Processa();
            delete f.data();
            Processa();
        }
    });
    std::cout << formularios << " formulários, " << numeros << " campos numéricos, " << datas << " datas, " << semFoco
              << " sem o foco" << std::endl;
    EXPECT_LT(semFoco, (numeros + datas) / 10);
    EXPECT_GT(numeros, 100);
    EXPECT_GT(datas, 50);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " falhas:\n" << falhas.mid(0, 60).join(QStringLiteral("\n")).toStdString();
}

// The feed mill's purchase typed as a user: a click into "Data da compra" and the date typed as
// digits, a wrong date answered once with the focus kept, the quantity and the unit value typed
// over what the fields held; the purchase saved with what was typed.
TEST_F(CamposDigitacao, CompraDaFabricaDigitadaEGravada) {
    bool abriu = false;
    QString ingrediente;
    QStringList aoDigitar;
    double quantidade = -1, unitario = -1;
    QDate gravada;
    const QDate dia = QDate::currentDate().addDays(-6);
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        QAction* lancamentos = nullptr;
        if (auto* popup = menu.findChild<QMenu*>(QStringLiteral("PopupFabrica")))
            for (QAction* a : popup->actions())
                if (a->property("vdFormName").toString() == QLatin1String("fmrfabFabricaRacao")) lancamentos = a;
        if (!lancamentos) return;
        TvdConnection* c = vdAplicacao.GetADOConnection();
        const QString empresa = QString::number(vdAplicacao.GetEmpresa().toInt());
        c->ExecutaComando(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES "
                                         "(GEN_ID(SEQ_EFABINGREDIENTE, 1), 'MILHO DIGITADO', (SELECT MIN(cdGrupoIngrediente) FROM efabGrupoIngrediente))"));
        c->ExecutaComando(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) "
                                         "SELECT MAX(cdIngrediente), ") + empresa + QStringLiteral(", 'A', 0 FROM efabIngrediente"));
        TvdQuery q(c);
        q.SQL() << QStringLiteral("SELECT MAX(cdIngrediente) FROM efabTipoIngrediente WHERE flSituacao = 'A' AND cdEmpresa = ") + empresa;
        q.Open();
        ingrediente = q.Fields(0).AsString().trimmed();
        q.Close();
        AoMostrar<TfmrfabFabricaRacao>([lancamentos] { lancamentos->trigger(); }, [&](TfmrfabFabricaRacao& f) {
            f.ListEsq->SelecionaItem(ItemFabrica::CompraIngrediente);
            Processa();
            abriu = AoMostrar<TffabCadCompraIngredienteIAE>([&] { f.spIncluir->click(); }, [&](TffabCadCompraIngredienteIAE& w) {
                QApplication::setActiveWindow(&w);
                w.activateWindow();
                QTest::qWaitForWindowActive(&w);
                const qsizetype antes = mensagens.size();
                // a short date: one message, the focus stays
                QTest::mouseClick(w.dtLancamento, Qt::LeftButton, {}, QPoint(20, 10));
                QTest::keyClicks(w.dtLancamento, QStringLiteral("103"));
                QTest::keyClick(w.dtLancamento, Qt::Key_Tab);
                Processa();
                EXPECT_EQ(w.focusWidget(), w.dtLancamento);
                // the date as digits over the refused entry, then Tab on
                QTest::keyClicks(w.dtLancamento, dia.toString(QStringLiteral("ddMMyyyy")));
                QTest::keyClick(w.dtLancamento, Qt::Key_Tab);
                Processa();
                EXPECT_EQ(w.dtLancamento->text(), dia.toString(QStringLiteral("dd/MM/yyyy")));
                if (w.seProduto->PesquisaCodigo(ingrediente) == 0 && w.seProduto->vdAfterLookup) w.seProduto->vdAfterLookup(w.seProduto);
                // the quantity typed, then corrected over a click; the unit value with its comma
                QTest::mouseClick(w.moQtBruta, Qt::LeftButton, {}, QPoint(30, 10));
                QTest::keyClicks(w.moQtBruta, QStringLiteral("5000"));
                QTest::mouseClick(w.moQtBruta, Qt::LeftButton, {}, QPoint(60, 10));
                QTest::keyClicks(w.moQtBruta, QStringLiteral("5000,5"));
                w.eventoCalculaQdeLiquida();
                if (w.moUnitario->isEnabled()) {
                    QTest::mouseClick(w.moUnitario, Qt::LeftButton, {}, QPoint(30, 10));
                    QTest::keyClicks(w.moUnitario, QStringLiteral("120,5"));
                    w.moUnitario->clearFocus();
                }
                Processa();
                aoDigitar = mensagens.mid(antes);
                if (!qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) w.grab().save(QDir::temp().filePath(QStringLiteral("compra_fabrica.png")));
                w.btConfirmar->click();
                w.close();
            });
            f.close();
        });
        q.SQL().clear();
        q.SQL() << QStringLiteral("SELECT qtIngrediente, vlUnitario, dtLancamento FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'C' AND cdIngrediente = ") +
                       ingrediente;
        q.Open();
        if (!q.IsEmpty()) {
            quantidade = q.Fields(0).AsFloat();
            unitario = q.Fields(1).AsFloat();
            gravada = q.Fields(2).AsDate();
        }
    });
    ASSERT_FALSE(ingrediente.isEmpty());
    ASSERT_TRUE(abriu);
    EXPECT_EQ(aoDigitar, QStringList{QStringLiteral("Data inválida!")});
    EXPECT_EQ(gravada, dia) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_GT(quantidade, 0);
    EXPECT_NEAR(unitario, 120.5, 1e-9);
}

}  // namespace
