// The mating window on the herd fixture, used as a farm user does: opened from the herd
// management screen or as it hands the form over, the sow typed into the lookup, the
// services typed, Confirmar pressed and the questions answered; then the covering, its
// services, the occurrences and the sow read back.
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/TesteRebanhoBase.h"
#include "events/hub/TfmrManejo.h"
#include "tests/events/hub/ManejoTeste.h"
#include "events/sows/TfmrCadCoberturaIAE.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/NomeCaso.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTime.h"
#include "ui/controls/TvdTreeView.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// The program's today during these tests, handed to DefineHojePrograma in SetUp so that results do
// not move with the clock. The service dates typed below lie before it, the latest being 29 May
// 2025.
const QDate kHoje(2025, 6, 1);

// Date as a quoted SQL literal, such as '2025-06-01'. The fixture's data() gives the dd/MM/yyyy
// form that is typed into the fields.
QString d(const QDate& data) { return QStringLiteral("'") + data.toString(Qt::ISODate) + QLatin1Char('\''); }

// Sets up the farm globals and a message handler, then offers helpers to open the form, type into
// it, confirm, and read the database back. Validation depends on real focus changes, so typing
// goes through digita with the window active. Messages and questions land in two lists, which the
// tests compare with the stored rows. Farm settings must be changed before the form is opened,
// because its layout is built then.
class FormCobertura : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        // Copied before the setters below change the global, and assigned back in TearDown so that
        // later tests do not inherit this setup.
        salvo = vdAplicacao;
        RegistraFormulariosMirel();
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetListaAutorizacaoUsuario({});
        DefineHojePrograma([] { return kHoje; });
        // A reference, so these writes reach the global itself. Tests that need other settings
        // overwrite them before opening a form.
        TGlobaisGranja& g = ContextoGranja;
        g.flNuMontas = 6;
        g.flLocalizacao = QStringLiteral("N");
        g.flPesoMatriz = QStringLiteral("S");
        // Questions and notices are kept apart: a question is answered with resposta, which a test
        // may change, while a notice is recorded and acknowledged with 1.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            if (tipo == TvdMsgType::vdmtConfirm) {
                perguntas << texto;
                return resposta;
            }
            mensagens << texto;
            return 1;
        });
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "mensagens: " << mensagens.join(QLatin1Char('|')).toStdString() << "\n";
        // The handler captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        vdAplicacao = salvo;
        TTesteRebanho::TearDown();
    }

    // As the herd screen hands the form over: created by name, phase, mode, its list (the
    // covering's row), connection; then shown and made active so typing reaches it.
    std::unique_ptr<TfmrCadCoberturaIAE> Abre(QChar modo, int cdCobertura = 0) {
        auto* f = qobject_cast<TfmrCadCoberturaIAE*>(TRegistroFormularios::Cria(QStringLiteral("TfmrCadCoberturaIAE"), nullptr));
        EXPECT_NE(f, nullptr);
        // The unique_ptr returned below owns the form. If closing also deleted it, the tests that
        // call close() would end in a double delete.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // each form keeps its own list, as each opening from the herd screen does
        listas.push_back(std::make_unique<TvdQuery>(&r.Conexao()));
        TvdQuery* lista = listas.back().get();
        mrSQLFirebird.AbreCoberturas(*lista, {}, {}, {}, {}, {}, {});
        // Leaves the list on the covering to edit or exclude. With the default 0, used for a new
        // covering, no key matches and the loop runs to the end.
        for (lista->First(); !lista->Eof(); lista->Next())
            if (lista->FieldByName(QStringLiteral("cdCobertura")).AsInteger() == cdCobertura) break;
        f->cdFase = 1;
        f->SetOperacao(modo);
        f->dsDadosCad = lista;
        f->SetConexao(&r.Conexao());
        // Called after phase, mode, list and connection are set. Tests read the prepared state
        // straight after Abre, for example the frozen dates in mode 'A'.
        f->PreparaTela();
        Mostra(f);
        return std::unique_ptr<TfmrCadCoberturaIAE>(f);
    }
    // Qt gives keyboard focus only within the active window. Without this, setFocus would not send
    // the focus events on which the checks made when leaving a field depend.
    static void Mostra(QWidget* janela) {
        janela->show();
        QApplication::setActiveWindow(janela);
        janela->activateWindow();
        QTest::qWaitForWindowActive(janela);
    }
    static void processa() {
        // Several rounds, because handling one event can queue others, such as a focus change that
        // triggers a lookup.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Types into the control and leaves it for `proximo`, as the user does.
    static void digita(QLineEdit* campo, const QString& texto, QWidget* proximo) {
        // Whatever the field held is selected and deleted first, so the same call also replaces a
        // value kept from an earlier entry.
        campo->setFocus();
        processa();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
        // Moving the focus away is what makes the form react: lookups resolve and a refused date
        // is cleared at this point, not while typing.
        proximo->setFocus();
        processa();
    }
    static QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
    // One service row typed: date, hour, boar and employee.
    void servico(TfmrCadCoberturaIAE& f, int k, const QDate& dia, const QString& hora, const QString& reprodutor = QStringLiteral("R01")) {
        // Services are counted from 1 in the tests and from 0 in the array, so k = 2 reads
        // Servicos[1].
        const auto& s = f.Servicos[size_t(k - 1)];
        digita(s.data, data(dia), s.hora);
        // An empty hour leaves the field untouched, which the gilt tests use to save a service
        // without one.
        if (!hora.isEmpty()) digita(s.hora, hora, s.reprodutor);
        digita(s.reprodutor, reprodutor, s.funcionario);
        // The focus ends in edObs, outside the service rows, so that the last field is left too.
        digita(s.funcionario, QStringLiteral("JOAO"), f.edObs);
    }
    // First field of the first row. No row and NULL both give an invalid QVariant, which reads as
    // 0 through toInt() and as an empty string through toString().
    QVariant valor(const QString& sql) {
        q.Close();
        q.SQL() = QStringList{sql};
        q.Open();
        return q.IsEmpty() || q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value();
    }
    QString matriz(int cd, const char* coluna) {
        // Trimmed so that padding from a fixed-width column does not spoil comparisons such as
        // "V". A NULL column comes back empty.
        return valor(QStringLiteral("SELECT %1 FROM emrMatriz WHERE cdMatriz = %2").arg(QLatin1String(coluna)).arg(cd)).toString().trimmed();
    }
    int ultimaCobertura(int cdMatriz) {
        // Takes the highest key as the newest covering; 0 when the sow has none.
        return valor(QStringLiteral("SELECT MAX(cdCobertura) FROM emrCobertura WHERE cdMatriz = %1").arg(cdMatriz)).toInt();
    }
    // A sow with her state, cycles and entry cycle.
    int sow(const QString& id, const QDate& entrada, const char* estado, int ciclos, int cicloEntrada) {
        const int m = r.InsereMatriz(id, entrada);
        // State and cycles are written straight to the row, so the caller must keep them in line
        // with the events it adds through ciclo.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1', nuCiclos = %2, CicloEntrada = %3 WHERE cdMatriz = %4")
                      .arg(QLatin1String(estado))
                      .arg(ciclos)
                      .arg(cicloEntrada)
                      .arg(m));
        return m;
    }
    // A whole cycle: covering, farrowing and (unless lactating) weaning.
    int ciclo(int m, int numero, const QDate& cobertura, bool desmama = true) {
        // Farrowing falls 115 days after the covering and weaning 136, that is 21 days of
        // lactation. A covering on 1 October 2024 gives 24 January and 14 February 2025. Only
        // event rows are added here; nuCiclos and the state come from sow.
        const int c = r.InsereCobertura(m, numero, cobertura);
        r.InsereMonta(c, 1, cobertura);
        const int p = r.InserePartos(m, c, numero, cobertura.addDays(115), 12);
        Q_UNUSED(p);
        if (desmama) r.InsereDesmame(m, c, numero, cobertura.addDays(136), 11);
        return c;
    }
    // Confirmar; the refusal's message (empty when saved).
    QString confirma(TfmrCadCoberturaIAE& f) {
        mensagens.clear();
        try {
            f.Confirma();
        } catch (const EAbortSilencioso&) {
            // The refusal text was already shown, so it is the last notice recorded. "(abort)"
            // marks an abort without a notice, as when a question is answered no, since questions
            // go to the other list.
            return mensagens.isEmpty() ? QStringLiteral("(abort)") : mensagens.last();
        } catch (const std::exception& e) {
            // Other exceptions carry their own text and need not have passed through the message
            // handler.
            return MensagemDaExcecao(e);
        }
        // Empty only says that Confirma did not throw, which is why the tests go on to read the
        // database.
        return {};
    }

    TvdAplicacao salvo;
    // Each form holds a raw pointer to its list. As fixture members the lists outlive the forms
    // local to a test, and holding them by pointer keeps their addresses stable as the vector
    // grows.
    std::vector<std::unique_ptr<TvdQuery>> listas;
    QStringList mensagens, perguntas;
    // 6 answers yes and 7 answers no.
    int resposta = 6;
};

// The herd screen's mating item opens the form (no not-available notice); an empty sow
// with two services opens her new cycle.
TEST_F(FormCobertura, VaziaComDuasMontasPeloManejo) {
    const int m = sow(QStringLiteral("S30"), QDate(2024, 1, 2), "V", 2, 1);
    ciclo(m, 1, QDate(2024, 2, 1));
    ciclo(m, 2, QDate(2024, 10, 1));
    const QDate desmame = QDate(2024, 10, 1).addDays(136);  // 14/02/2025
    const QDate dia = desmame.addDays(5);
    ContextoGranja.flSPS = QStringLiteral("C");
    for (const char* fase : {"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"})
        ContextoGranja.DefineFlag(QLatin1String(fase), QStringLiteral("S"));

    auto manejo = ManejoTeste::Abre(1, 21);
    ASSERT_EQ(manejo->FormCadastroAtual(), QStringLiteral("fmrCadCoberturaIAE"));

    // Results are copied out of the callback because the form must not be used once it has closed.
    QString erro, ciclo;
    const bool aberto = ManejoTeste::AoAbrir<TfmrCadCoberturaIAE>(manejo->spIncluir, [&](TfmrCadCoberturaIAE& form) {
        auto* f = &form;
        Mostra(f);
        digita(f->seMatriz, QStringLiteral("S30"), f->daCobertura);
        ciclo = f->lbCiclo->text();
        servico(*f, 1, dia, QStringLiteral("0800"));
        servico(*f, 2, dia, QStringLiteral("1600"));
        erro = confirma(*f);
        // Saving leaves the form open for another sow, so the callback has to close it before the
        // test can go on.
        f->close();
    });
    processa();
    ASSERT_TRUE(aberto) << mensagens.join(QLatin1Char('|')).toStdString();
    // Cycle 3, covering 1: two finished cycles open a third. A repeat within the same cycle raises
    // the second number instead, as in the "1/2" of the next test.
    EXPECT_EQ(ciclo, QStringLiteral("3/1"));
    ASSERT_EQ(erro, QString());
    const int c = ultimaCobertura(m);
    const QString w = QStringLiteral(" FROM emrCobertura WHERE cdCobertura = %1").arg(c);
    EXPECT_EQ(valor(QStringLiteral("SELECT Ciclo") + w).toInt(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtCobertura") + w).toDate(), dia);
    // Days from the weaning to the covering: 14 to 19 February.
    EXPECT_EQ(valor(QStringLiteral("SELECT IDCobertura") + w).toInt(), 5);
    EXPECT_EQ(valor(QStringLiteral("SELECT flCobertaNaLactacao") + w).toString(), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(nuMonta, ',') FROM (SELECT nuMonta FROM emrMonta WHERE cdCobertura = %1 ORDER BY nuMonta)").arg(c))
                  .toString(),
              QStringLiteral("1,2"));
    // Filtering by boar and employee as well makes the count reach 2 only if both services stored
    // what was typed.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMonta WHERE cdFuncionario = 901 AND cdReprodutor = %1 AND cdCobertura = %2")
                        .arg(r.R1)
                        .arg(c))
                  .toInt(),
              2);
    EXPECT_EQ(matriz(m, "flEstadoReprodutivo"), QStringLiteral("G"));
    EXPECT_EQ(matriz(m, "nuCiclos"), QStringLiteral("3"));
    // A weaned sow is not returning to heat, so no occurrence may be written for her.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdMatriz = %1").arg(m)).toInt(), 0);
}

// A sow counted gestating and mated again gets her return to heat written for her; after a
// registered return to heat nothing more is written.
TEST_F(FormCobertura, GestanteCobertaDeNovoGravaRepeticaoAutomatica) {
    const QDate primeira(2025, 4, 20);
    const int m = sow(QStringLiteral("S31"), QDate(2024, 10, 1), "G", 1, 0);
    // Puts the first covering at 230 days of age, the age that the gilt test further down sees
    // accepted, so the age limits stay out of the way.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = %1 WHERE cdMatriz = %2").arg(d(primeira.addDays(-230))).arg(m));
    const int anterior = r.InsereCobertura(m, 1, primeira);
    r.InsereMonta(anterior, 1, primeira);
    auto f = Abre('I');
    digita(f->seMatriz, QStringLiteral("S31"), f->daCobertura);
    EXPECT_TRUE(f->RepeticaoCio());
    EXPECT_FALSE(f->lbRepeticaoCio->isHidden());
    EXPECT_TRUE(f->lbDadosRepCio->text().startsWith(QStringLiteral("Última cobertura realizada em 20/04"))) << f->lbDadosRepCio->text().toStdString();
    // Still cycle 1, now with its second covering.
    EXPECT_EQ(f->lbCiclo->text(), QStringLiteral("1/2"));
    const QDate dia = primeira.addDays(21);
    servico(*f, 1, dia, QStringLiteral("0900"));
    // Ticking this adds the sow to emrGrupoFichaMatriz, checked after saving.
    f->cbFicha->SetChecked(true);
    ASSERT_EQ(confirma(*f), QString());
    const int nova = ultimaCobertura(m);
    EXPECT_EQ(valor(QStringLiteral("SELECT Matriz FROM emrGrupoFichaMatriz WHERE cdMatriz = %1").arg(m)).toString(), QStringLiteral("S31"));
    ASSERT_NE(nova, anterior);
    // Shared tail of the queries on the sow's return to heat, occurrence type 3. The same text is
    // run again after the edit and after the exclusion.
    const QString o = QStringLiteral(" FROM emrOcorrencia WHERE cdTipoOcorrencia = 3 AND cdMatriz = %1").arg(m);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + o).toInt(), 1);
    // The occurrence links both coverings: cdCoberturaRelacionada is the new one that revealed the
    // return to heat, and cdCobertura the earlier one that failed.
    EXPECT_EQ(valor(QStringLiteral("SELECT cdCoberturaRelacionada") + o).toInt(), nova);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdCobertura") + o).toInt(), anterior);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtOcorrencia") + o).toDate(), dia);
    EXPECT_EQ(valor(QStringLiteral("SELECT flGeradoAutomatico") + o).toString(), QStringLiteral("S"));
    EXPECT_EQ(matriz(m, "flEstadoReprodutivo"), QStringLiteral("G"));
    // the form is ready for the next sow, keeping the first service
    EXPECT_TRUE(f->seMatriz->text().isEmpty());
    EXPECT_EQ(f->daCobertura->GetData(), dia);
    EXPECT_FALSE(f->seReprodutor->text().isEmpty());
    EXPECT_TRUE(f->lbRepeticaoCio->isHidden());

    // Editing the new covering's date moves its return to heat along; excluding it removes
    // the return to heat and leaves her gestating from the covering before.
    {
        auto a = Abre('A', nova);
        // its own return to heat is no later event: nothing is frozen
        EXPECT_TRUE(a->lbAvisoAlteracao->isHidden());
        EXPECT_TRUE(a->daCobertura->isEnabled());
        // Moves the service from 11 to 12 May. The automatic return to heat and the first service
        // row must both follow.
        digita(a->daCobertura, data(dia.addDays(1)), a->hiCobertura);
        ASSERT_EQ(confirma(*a), QString());
        EXPECT_EQ(valor(QStringLiteral("SELECT dtOcorrencia") + o).toDate(), dia.addDays(1));
        EXPECT_EQ(valor(QStringLiteral("SELECT dtMonta FROM emrMonta WHERE nuMonta = 1 AND cdCobertura = %1").arg(nova)).toDate(),
                  dia.addDays(1));
        auto e = Abre('E', nova);
        ASSERT_EQ(confirma(*e), QString());
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + o).toInt(), 0);
        EXPECT_EQ(matriz(m, "flEstadoReprodutivo"), QStringLiteral("G"));
        // Both coverings belonged to cycle 1, so removing the second does not lower the count.
        EXPECT_EQ(matriz(m, "nuCiclos"), QStringLiteral("1"));
    }
    // The forms opened in the block above took the active window, so this one must be activated
    // again before more typing.
    Mostra(f.get());

    // Another sow whose return to heat was registered.
    const int m2 = sow(QStringLiteral("S32"), QDate(2024, 10, 1), "V", 1, 0);
    const int c2 = r.InsereCobertura(m2, 1, primeira);
    r.InsereMonta(c2, 1, primeira);
    // Registered for 10 May, 20 days after the covering, which is the date the panel must quote.
    r.InsereOcorrencia(m2, 3, primeira.addDays(20));
    digita(f->seMatriz, QStringLiteral("S32"), f->daCobertura);
    EXPECT_TRUE(f->RepeticaoCio());
    EXPECT_TRUE(f->lbDadosRepCio->text().startsWith(QStringLiteral("Repetição de cio especial registrada em 10/05"))) << f->lbDadosRepCio->text().toStdString();
    servico(*f, 1, primeira.addDays(21), QStringLiteral("0900"));
    ASSERT_EQ(confirma(*f), QString());
    // Counted over all occurrence types: only the registered one may exist, with no automatic one
    // beside it.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdMatriz = %1").arg(m2)).toInt(), 1);
    EXPECT_EQ(matriz(m2, "flEstadoReprodutivo"), QStringLiteral("G"));
}

// A lactating sow on a farm that mates in lactation: the question, the covering marked, the
// sow still lactating, her maternity room locked; undoing the covering makes her lactating again.
TEST_F(FormCobertura, LactanteCobertaComPerguntaEExclusaoVoltaALactante) {
    ContextoGranja.DefineFlag(QStringLiteral("flCoberturaLactacao"), QStringLiteral("S"));
    ContextoGranja.flLocalizacao = QStringLiteral("M");
    r.InsereSala(50, 2);
    const int m = sow(QStringLiteral("S33"), QDate(2024, 6, 1), "L", 1, 0);
    const QDate cobertura(2025, 1, 20);
    // Without a weaning the sow stays in lactation, in agreement with the 'L' set above.
    const int c1 = ciclo(m, 1, cobertura, false);
    Q_UNUSED(c1);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 50, nuBaia = '7' WHERE cdMatriz = %1").arg(m));
    auto f = Abre('I');
    digita(f->seMatriz, QStringLiteral("S33"), f->daCobertura);
    EXPECT_FALSE(f->lbLactante->isHidden());
    EXPECT_FALSE(f->seSala->isEnabled());
    EXPECT_FALSE(f->edBaia->isEnabled());
    EXPECT_EQ(f->edBaia->text(), QStringLiteral("7"));
    EXPECT_FALSE(f->seSala->text().isEmpty());
    // Day 14 of the lactation: farrowing on 15 May, mating on 29 May.
    const QDate dia = cobertura.addDays(115 + 14);
    servico(*f, 1, dia, QStringLiteral("0900"));

    resposta = 7;  // no: nothing is saved
    // The refused question is recorded in perguntas, so no notice exists and confirma gives its
    // marker text.
    EXPECT_EQ(confirma(*f), QStringLiteral("(abort)"));
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = %1").arg(m)).toInt(), 1);
    resposta = 6;
    // Nothing is retyped: after a no, the form still holds the sow and the service, and a second
    // Confirmar asks again.
    ASSERT_EQ(confirma(*f), QString());
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_TRUE(perguntas.last().startsWith(QStringLiteral("Você está realizando a cobertura em uma matriz que ainda está em lactação.")));
    const int nova = ultimaCobertura(m);
    EXPECT_EQ(valor(QStringLiteral("SELECT flCobertaNaLactacao FROM emrCobertura WHERE cdCobertura = %1").arg(nova)).toString(), QStringLiteral("S"));
    // The new covering already belongs to cycle 2 although the sow is still nursing the litter of
    // cycle 1.
    EXPECT_EQ(valor(QStringLiteral("SELECT Ciclo FROM emrCobertura WHERE cdCobertura = %1").arg(nova)).toInt(), 2);
    EXPECT_EQ(matriz(m, "flEstadoReprodutivo"), QStringLiteral("L"));
    EXPECT_EQ(matriz(m, "flLactanteCoberta"), QStringLiteral("S"));
    EXPECT_EQ(matriz(m, "cdSala"), QStringLiteral("50"));
    f->close();

    auto e = Abre('E', nova);
    ASSERT_EQ(confirma(*e), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdCobertura = %1").arg(nova)).toInt(), 0);
    // The services must go together with their covering, or rows pointing to a deleted key would
    // remain.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMonta WHERE cdCobertura = %1").arg(nova)).toInt(), 0);
    EXPECT_EQ(matriz(m, "flEstadoReprodutivo"), QStringLiteral("L"));
    EXPECT_EQ(matriz(m, "flLactanteCoberta"), QStringLiteral("N"));
    EXPECT_EQ(matriz(m, "nuCiclos"), QStringLiteral("1"));
}

// Two service rows on a farm with two services per heat; the second service's day and hour
// against the first, the proposal of its date, and the boar's presence on the farm.
TEST_F(FormCobertura, DatasEHorasDasMontas) {
    // Set before Abre, so the form shows two service rows and hides the third.
    ContextoGranja.flNuMontas = 2;
    const int m = sow(QStringLiteral("S34"), QDate(2024, 6, 1), "V", 1, 1);
    ciclo(m, 1, QDate(2024, 12, 1));
    const QDate desmame = QDate(2024, 12, 1).addDays(136);
    const QDate dia = desmame.addDays(6);
    auto f = Abre('I');
    EXPECT_EQ(f->ServicosMostrados(), 2);
    EXPECT_FALSE(f->Servicos[1].data->isHidden());
    EXPECT_TRUE(f->Servicos[2].data->isHidden());
    // 96 in all: 25 for each row shown, on top of a fixed 46.
    EXPECT_EQ(f->gbMontas->height(), 40 + 2 * 25 + 6);
    digita(f->seMatriz, QStringLiteral("S34"), f->daCobertura);

    // a first service at 14:00 proposes the next day, with its boar and employee
    servico(*f, 1, dia, QStringLiteral("1400"));
    // Entering the empty second date is what triggers the proposal, so the focus alone is moved
    // and nothing is typed.
    f->Servicos[1].data->setFocus();
    processa();
    EXPECT_EQ(f->Servicos[1].data->GetData(), dia.addDays(1));
    EXPECT_EQ(f->Servicos[1].reprodutor->text(), f->seReprodutor->text());
    EXPECT_EQ(f->Servicos[1].funcionario->text(), f->seFuncionario->text());

    // same day, 08:00 after 10:00: refused at Confirmar
    digita(f->hiCobertura, QStringLiteral("1000"), f->seReprodutor);
    digita(f->Servicos[1].data, data(dia), f->Servicos[1].hora);
    digita(f->Servicos[1].hora, QStringLiteral("0800"), f->edObs);
    EXPECT_EQ(confirma(*f),
              QStringLiteral("Para que as montas 1 e 2 sejam registradas no mesmo dia, a hora da 2ª monta deve ser maior do que a hora da 1ª monta."));
    // two days later: refused when the date is left
    f->Servicos[1].data->SetData(dia.addDays(2));
    mensagens.clear();
    // SetData does not pass through leaving the field, so the check is called directly for service
    // 2.
    EXPECT_THROW(f->ValidaDataCobertura(2), EAbortSilencioso);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), QStringLiteral("A data da 2ª monta/inseminação não pode ser 2 dias maior do que a data da anterior."));
    // the next day at any hour is accepted
    f->Servicos[1].data->SetData(dia.addDays(1));
    EXPECT_NO_THROW(f->ValidaDataCobertura(2));
    // The one covering is the finished cycle inserted at the start; none of the refusals stored
    // anything.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = %1").arg(m)).toInt(), 1);

    // a boar not yet on the farm, or already gone, at his service date
    const int novo = r.InsereReprodutor(QStringLiteral("R02"), dia.addDays(2));
    // The second service is on dia + 1. R02 arrives one day after it and R03 left two days before
    // it, while the first row keeps R01, so each refusal can only concern the second row.
    const int velho = r.InsereReprodutor(QStringLiteral("R03"), QDate(2024, 1, 1));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET dtSaida = %1 WHERE cdReprodutor = %2").arg(d(dia.addDays(-1))).arg(velho));
    Q_UNUSED(novo);
    struct {
        const char* id;
        const char* trecho;
    } casos[] = {{"R02", "ainda não se encontra na granja"}, {"R03", "não se encontra mais na granja"}};
    for (const auto& c : casos) {
        digita(f->Servicos[1].reprodutor, QString::fromLatin1(c.id), f->edObs);
        const QString msg = confirma(*f);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.trecho))) << c.id << ": " << msg.toStdString();
        EXPECT_TRUE(msg.contains(QString::fromLatin1(c.id))) << msg.toStdString();
    }
    digita(f->Servicos[1].reprodutor, QStringLiteral("R01"), f->edObs);
    // With R01 back, the services stand at 10:00 and at 08:00 on the next day. The earlier hour is
    // allowed because the dates differ.
    ASSERT_EQ(confirma(*f), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMonta WHERE cdCobertura = %1").arg(ultimaCobertura(m))).toInt(), 2);
}

// The only covering of a gilt undone: empty again, no first mating, and her cycle back to
// where it was unless she entered with cycles.
struct TCasoMarra {
    const char* nome;
    int cicloEntrada;
    // Text, because matriz() returns columns as strings.
    const char* ciclosDepois;
};
// Found by GoogleTest through the parameter's namespace, so a failure prints the case name instead
// of the bytes of the struct.
void PrintTo(const TCasoMarra& c, std::ostream* os) { *os << c.nome; }

// Adds a parameter to the mating fixture, keeping its SetUp and helpers available to TEST_P.
class FormCoberturaExclusao : public FormCobertura, public ::testing::WithParamInterface<TCasoMarra> {};

TEST_P(FormCoberturaExclusao, UnicaCoberturaDaMarra) {
    const TCasoMarra& caso = GetParam();
    const QDate entrada(2025, 1, 10);
    // The current count starts equal to the entry cycle, so the sow has no cycle made on this
    // farm.
    const int m = sow(QStringLiteral("L40"), entrada, "V", caso.cicloEntrada, caso.cicloEntrada);
    r.InsereOcorrencia(m, 5, QDate(2025, 4, 20));
    auto f = Abre('I');
    digita(f->seMatriz, QStringLiteral("L40"), f->daCobertura);
    const QDate dia(2025, 5, 10);
    servico(*f, 1, dia, {});
    ASSERT_EQ(confirma(*f), QString());
    EXPECT_EQ(matriz(m, "flEstadoReprodutivo"), QStringLiteral("G"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtPrimeiraCobertura FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toDate(), dia);
    f->close();
    auto e = Abre('E', ultimaCobertura(m));
    ASSERT_EQ(confirma(*e), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = %1").arg(m)).toInt(), 0);
    EXPECT_EQ(matriz(m, "flEstadoReprodutivo"), QStringLiteral("V"));
    // A NULL date reads as an empty string, showing that the first mating was cleared and not
    // merely changed.
    EXPECT_TRUE(matriz(m, "dtPrimeiraCobertura").isEmpty());
    EXPECT_EQ(matriz(m, "nuCiclos"), QString::fromLatin1(caso.ciclosDepois));
}

// The case names contain spaces, which GoogleTest does not accept in test names, so they go
// through NomeCaso.
INSTANTIATE_TEST_SUITE_P(Marras, FormCoberturaExclusao,
                         ::testing::Values(TCasoMarra{"marra da granja", 0, "0"}, TCasoMarra{"entrou com ciclos", 2, "2"}),
                         [](const ::testing::TestParamInfo<TCasoMarra>& i) { return NomeCaso(i.param.nome); });

// Editing a covering her farrowing followed: the service dates are frozen and the gestation
// is tested against the premature-farrowing row.
TEST_F(FormCobertura, AlteracaoComPartoPosteriorTestaGestacaoPrematura) {
    const int m = sow(QStringLiteral("S35"), QDate(2024, 6, 1), "L", 1, 1);
    const QDate cobertura(2025, 1, 10);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = %1 WHERE cdMatriz = %2").arg(d(cobertura.addDays(-240))).arg(m));
    const int c = ciclo(m, 1, cobertura, false);
    // ciclo adds only service 1. This second one lets the test see that later rows are frozen too.
    r.InsereMonta(c, 2, cobertura.addDays(1));
    auto f = Abre('A', c);
    EXPECT_FALSE(f->lbAvisoAlteracao->isHidden());
    EXPECT_FALSE(f->daCobertura->isEnabled());
    EXPECT_FALSE(f->Servicos[1].data->isEnabled());
    EXPECT_EQ(f->Servicos[1].data->GetData(), cobertura.addDays(1));
    digita(f->edObs, QStringLiteral("revisada"), f->PesoMatriz);
    // 115 days of gestation: inside the row, the edit is saved
    ASSERT_EQ(confirma(*f), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT Obs FROM emrCobertura WHERE cdCobertura = %1").arg(c)).toString(), QStringLiteral("revisada"));
    // Still two services: saving the edit neither dropped nor duplicated the rows.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMonta WHERE cdCobertura = %1").arg(c)).toInt(), 2);

    // With the maximum at 110, the unchanged gestation of 115 days now falls outside, so the next
    // edit must be refused although only the note changes.
    r.Executa(QStringLiteral("UPDATE emrParamValidacao SET minPermitido = 100, maxPermitido = 110 WHERE nmCampo = 'GestacaoPrematura'"));
    auto g = Abre('A', c);
    digita(g->edObs, QStringLiteral("outra"), g->PesoMatriz);
    const QString msg = confirma(*g);
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_TRUE(msg.contains(QStringLiteral("115"))) << msg.toStdString();
    // Exactly one notice: the refusal must not be repeated for each service.
    EXPECT_EQ(mensagens.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT Obs FROM emrCobertura WHERE cdCobertura = %1").arg(c)).toString(), QStringLiteral("revisada"));
}

TEST_F(FormCobertura, LinhaDeValidacaoAusenteNaoGrava) {
    const int m = sow(QStringLiteral("S36"), QDate(2024, 6, 1), "V", 1, 1);
    ciclo(m, 1, QDate(2024, 12, 1));
    // Removes the row for the interval from weaning to mating. A missing row has to stop the save,
    // not count as having no limits.
    r.Executa(QStringLiteral("DELETE FROM emrParamValidacao WHERE nmTela = 'fmrCadCoberturaIAE' AND nmCampo = 'Desmame_Cobertura'"));
    auto f = Abre('I');
    digita(f->seMatriz, QStringLiteral("S36"), f->daCobertura);
    // Four days after the weaning on day 136. The date and the boar are set without typing, so the
    // message compared below is the one raised by Confirma.
    f->daCobertura->SetData(QDate(2024, 12, 1).addDays(140));
    f->seReprodutor->PesquisaCodigo(QString::number(r.R1));
    EXPECT_EQ(confirma(*f), QStringLiteral("Parâmetro de validação não encontrado."));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = %1").arg(m)).toInt(), 1);
    EXPECT_EQ(matriz(m, "flEstadoReprodutivo"), QStringLiteral("V"));
}

// The I.A. box follows the boar chosen: ticked for one used in insemination, locked for semen.
TEST_F(FormCobertura, CaixaIAPeloReprodutor) {
    struct Caso {
        const char *id, *insemina, *semen;
        bool marcada, habilitada;
    } casos[] = {{"R10", "S", "N", true, true}, {"R11", "S", "S", true, false}, {"R12", "N", "N", false, true}};
    for (const Caso& c : casos) {
        const int k = r.InsereReprodutor(QString::fromLatin1(c.id), QDate(2024, 1, 1));
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flUtilizadoEmInseminacao = '%1', flEhSemen = '%2' WHERE cdReprodutor = %3")
                      .arg(QLatin1String(c.insemina), QLatin1String(c.semen))
                      .arg(k));
    }
    auto f = Abre('I');
    // Rows 1 and 3 are tried to show that the rule is applied per row; SetUp's six services keep
    // row 3 in view.
    for (int linha : {1, 3}) {
        const auto& s = f->Servicos[size_t(linha - 1)];
        for (const Caso& c : casos) {
            // Starts from the opposite tick, so the check cannot pass if choosing the boar does
            // nothing.
            s.ia->SetChecked(!c.marcada);
            digita(s.reprodutor, QString::fromLatin1(c.id), f->edObs);
            EXPECT_EQ(s.ia->Checked(), c.marcada) << c.id << " linha " << linha;
            EXPECT_EQ(s.ia->isEnabled(), c.habilitada) << c.id << " linha " << linha;
        }
    }
}

// A gilt's first mating is refused outside the farm's age limits, and nothing is saved.
TEST_F(FormCobertura, IdadeDaMarraNaPrimeiraCobertura) {
    const int m = sow(QStringLiteral("L41"), QDate(2025, 1, 10), "V", 0, 0);
    const QDate dia(2025, 5, 10);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = %1 WHERE cdMatriz = %2").arg(d(dia.addDays(-450))).arg(m));
    r.InsereOcorrencia(m, 5, QDate(2025, 4, 20));
    auto f = Abre('I');
    digita(f->seMatriz, QStringLiteral("L41"), f->daCobertura);
    EXPECT_EQ(f->lbCiclo->text(), QStringLiteral("1/1"));
    // The refusal comes while the service is being typed, before confirma, so the list is cleared
    // here.
    mensagens.clear();
    servico(*f, 1, dia, {});
    // refused on leaving the date, which is cleared
    EXPECT_TRUE(mensagens.join(QLatin1Char('|')).contains(QStringLiteral("1ª cobertura ficou em 450 dias"))) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->daCobertura->GetData().isValid());
    // The refused date was cleared, so Confirmar stops at the required field instead of repeating
    // the age message.
    EXPECT_EQ(confirma(*f), QStringLiteral("O campo \"Data\" é obrigatório."));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = %1").arg(m)).toInt(), 0);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = %1 WHERE cdMatriz = %2").arg(d(dia.addDays(-230))).arg(m));
    f->close();
    // A new form is opened after the birth date is corrected, so that the sow is looked up again
    // with an age of 230 days.
    auto g = Abre('I');
    digita(g->seMatriz, QStringLiteral("L41"), g->daCobertura);
    servico(*g, 1, dia, {});
    ASSERT_EQ(confirma(*g), QString());
    const QString c = QStringLiteral(" FROM emrCobertura WHERE cdMatriz = %1").arg(m);
    EXPECT_EQ(valor(QStringLiteral("SELECT Ciclo") + c).toInt(), 1);
    // No weaning precedes a first mating, so the interval is stored as 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT IDCobertura") + c).toInt(), 0);
    EXPECT_EQ(matriz(m, "nuCiclos"), QStringLiteral("1"));
}

// Pictures of the window (MIREL_CAPTURA set): six services and a single one.
TEST_F(FormCobertura, Retratos) {
    // Skipped in ordinary runs, since it only writes pictures to the temporary folder.
    if (qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) GTEST_SKIP() << "MIREL_CAPTURA not set";
    const QString pasta = QDir::temp().filePath(QStringLiteral("mirel_cobertura"));
    QDir().mkpath(pasta);
    for (int n : {6, 1}) {
        // Changed before Abre, because the number of service rows is fixed when the form is
        // prepared.
        ContextoGranja.flNuMontas = n;
        ContextoGranja.flLocalizacao = QStringLiteral("M");
        auto f = Abre('I');
        processa();
        EXPECT_TRUE(f->grab().save(pasta + QStringLiteral("/montas%1.png").arg(n)));
    }
    // a gestating sow mated again, with her panel open
    const int m = sow(QStringLiteral("S37"), QDate(2024, 10, 1), "G", 1, 0);
    r.InsereCobertura(m, 1, QDate(2025, 4, 20));
    ContextoGranja.flNuMontas = 3;
    auto f = Abre('I');
    // Clicked only when the panel is hidden, so a panel that is already open stays as it is.
    if (f->pnInfoMatriz->isHidden()) f->btInfoClick();
    digita(f->seMatriz, QStringLiteral("S37"), f->daCobertura);
    // Twenty-one days after the covering of 20 April, so the picture shows a repeat mating.
    servico(*f, 1, QDate(2025, 5, 11), QStringLiteral("0900"));
    processa();
    EXPECT_TRUE(f->grab().save(pasta + QStringLiteral("/repeticao.png")));
}

}  // namespace
