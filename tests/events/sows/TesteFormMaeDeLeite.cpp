// The nurse-sow window on the herd fixture: which sows it offers and how it refuses the
// others, the date it takes, the 28-piglet bound, what it writes for the nurse covering and
// farrowing, the read-only weaned record and the exclusion that undoes it.
#include "MaternidadeFormTeste.h"

#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "events/hub/TfmrManejo.h"
#include "events/sows/TfmrCadMovimentacaoMaeDeLeiteIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"

#include <QLabel>

namespace {

using TForm = TfmrCadMovimentacaoMaeDeLeiteIAE;

// Drives the nurse-sow form against the test database, from the lookup to the rows it leaves. The
// usual path starts with desmamada, which builds an empty sow. Then abre opens the form to insert
// 'I', alter 'A' or delete 'E', the fields are filled, Confirma is called, and emrParto,
// emrCobertura and emrMatriz are read back. The tests on existing records get theirs from
// registra, which goes through the insert form, so a fault in insertion shows up in them too.
// Texts shown to the user collect in mensagens, which a test clears before the step whose messages
// it compares.
class FormMaeDeLeite : public TTesteFormMaternidade {
protected:
    const QDate kParto{2025, 4, 1};
    const QDate kDesmame{2025, 4, 22};

    void SetUp() override {
        // The base fixture is prepared first, so the location flag set after it is the one in
        // force when a test opens the form.
        TTesteFormMaternidade::SetUp();
        ContextoGranja.flLocalizacao = QStringLiteral("N");
    }
    // A sow weaned on kDesmame, empty since.
    TNinhada desmamada(const QString& id) {
        // 10 piglets born on 1 April and 10 weaned on 22 April, 21 days later, leave nothing on
        // the litter. That is why a later count of nurse piglets starts from 0.
        const TNinhada n = ninhada(id, kParto, 10);
        r.InsereDesmame(n.matriz, n.cobertura, 1, kDesmame, 10);
        // The state is written by hand, so the tests do not depend on whether inserting a weaning
        // row also moves the sow to 'V'.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(n.matriz));
        return n;
    }
    std::unique_ptr<TForm> abre(QChar modo, int cdParto = 0) {
        // the hub names the form it opens for a nurse sow
        TfmrManejo hub;
        // The hub gives the name without the leading T that the registered class carries, so it is
        // added here.
        const QString classe = QStringLiteral("T") + hub.PegaFormularioMaeDeLeite();
        // The Latin-1 temporary lives until the end of this full expression, so its pointer stays
        // valid during the call; keeping constData() in a variable first would leave it dangling.
        // For an insertion cdParto stays 0; 'A' and 'E' pass the key of the nurse farrowing.
        return Abre<TForm>(classe.toLatin1().constData(), modo, QStringLiteral("SELECT * FROM emrParto WHERE cdParto = %1").arg(cdParto));
    }
    void escolhe(TForm& f, const QString& id) {
        f.seMaeDeLeite->setText(id);
        // Runs the lookup directly, in place of the user leaving the field. A refusal can come out
        // of it as an exception, which the caller has to expect.
        f.seMaeDeLeite->ExecutaLookup(id);
    }
    // Her nurse farrowing, 0 when none.
    int partoAma(int matriz) {
        // The join keeps only farrowings whose covering is marked as nurse, so the sow's own
        // litter is not returned by mistake. MAX takes the highest key, and over no rows it yields
        // NULL, which the callers see as 0.
        return inteiro(QStringLiteral("SELECT MAX(P.cdParto) FROM emrParto P JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura "
                                      "WHERE P.cdMatriz = %1 AND C.flMaeDeLeite = 'S'")
                           .arg(matriz));
    }
    QString matriz(const char* coluna, int k) {
        // The column name is pasted into the SQL as an identifier, so pass only a literal column
        // of emrMatriz.
        return texto(QStringLiteral("SELECT %1 FROM emrMatriz WHERE cdMatriz = %2").arg(QLatin1String(coluna)).arg(k));
    }
    // A nurse sow registered through the form with `recebidos` piglets `idade` days old.
    int registra(const TNinhada& n, int recebidos, int idade) {
        // The date is not filled in, because choosing the sow sets it. EXPECT is used since ASSERT
        // cannot return from a method with a result; callers assert that the key is above 0 before
        // going on.
        auto f = abre('I');
        escolhe(*f, n.id);
        f->qtAnimais->SetValor(recebidos);
        f->moDiasLeitao->SetValor(idade);
        EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
        return partoAma(n.matriz);
    }
};

// Covers the same rule twice: first through the list the lookup offers, then by typing sows it
// leaves out, because a user can enter an identification that is not in the list.
TEST_F(FormMaeDeLeite, SoVaziasAposAbortoOuDesmameSaoOferecidas) {
    const TNinhada desm = desmamada(QStringLiteral("ML1"));
    const int abortada = r.InsereMatriz(QStringLiteral("ML2"), QDate(2024, 1, 2));
    r.InsereCobertura(abortada, 1, QDate(2025, 2, 1));
    r.InsereOcorrencia(abortada, 4, QDate(2025, 3, 15));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(abortada));
    const int gestante = r.InsereMatriz(QStringLiteral("ML3"), QDate(2024, 1, 2));
    r.InsereCobertura(gestante, 1, QDate(2025, 3, 1));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G' WHERE cdMatriz = %1").arg(gestante));
    const TNinhada lactante = ninhada(QStringLiteral("ML4"), kParto, 10);
    const TNinhada vendida = desmamada(QStringLiteral("ML5"));
    // This sow is weaned and empty like ML1, so only flSituacao sets her apart. She would be
    // offered if the list looked at the reproductive state alone.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V' WHERE cdMatriz = %1").arg(vendida.matriz));
    auto f = abre('I');
    TvdQuery q(&r.Conexao());
    // Runs the lookup's own SQL on the test connection, which gives the offered sows without
    // opening a search window.
    q.SQL() = f->seMaeDeLeite->Config.vdSQL;
    q.Open();
    QStringList oferecidas;
    for (; !q.Eof(); q.Next()) oferecidas << q.FieldByName(QStringLiteral("Id1")).AsString().trimmed();
    EXPECT_TRUE(oferecidas.contains(desm.id));
    EXPECT_TRUE(oferecidas.contains(QStringLiteral("ML2")));
    for (const QString& fora : {QStringLiteral("ML3"), lactante.id, vendida.id}) EXPECT_FALSE(oferecidas.contains(fora)) << fora.toStdString();

    struct Caso {
        const char* nome;
        QString id;
        QString mensagem;  // empty: the lookup's own
    } casos[] = {
        {"pregnant", QStringLiteral("ML3"),
         QStringLiteral("A matriz \"ML3\" não pode registrar \"movimentação de leitão\" porque está gestante.")},
        {"sold", vendida.id, QStringLiteral("A matriz \"ML5\" não pode registrar \"movimentação de leitão\" porque está vendida.")},
        {"unknown", QStringLiteral("NAO-EXISTE"), {}},
    };
    for (const Caso& c : casos) {
        // The list keeps growing from case to case; without this the exact comparison below would
        // also see the previous refusal.
        mensagens.clear();
        QString erro;  // the lookup's own not-found error, raised for the window to show
        f->seMaeDeLeite->setText(c.id);
        try {
            // Two outcomes are told apart here. A silent abort has already shown its text, so erro
            // stays empty; any other exception carries its text in what(), which is kept for the
            // check.
            f->seMaeDeLeite->ExecutaLookup(c.id);
        } catch (const EAbortSilencioso&) {
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens.isEmpty()) << c.nome;
            EXPECT_EQ(erro, QStringLiteral("Mãe de leite \"NAO-EXISTE\" não encontrada.")) << c.nome;
        } else {
            EXPECT_EQ(mensagens, QStringList{c.mensagem}) << c.nome;
            EXPECT_TRUE(erro.isEmpty()) << c.nome << " " << erro.toStdString();
        }
        // However the sow was refused, her history must not stay loaded in the form.
        EXPECT_TRUE(f->HistoricoLactante.cdMatriz.isEmpty()) << c.nome;
    }
}

TEST_F(FormMaeDeLeite, DataDaUltimaOperacaoEAte28Leitoes) {
    const TNinhada n = desmamada(QStringLiteral("MA1"));
    auto f = abre('I');
    escolhe(*f, n.id);
    // The weaning is the sow's last operation, so the form takes 22 April from it and locks the
    // field.
    EXPECT_EQ(f->daMovimentacao->GetData(), kDesmame);
    EXPECT_FALSE(f->daMovimentacao->isEnabled());
    // One above the bound: 0 piglets on her plus 29 is more than 28. The same form then accepts
    // exactly 28, so the bound itself is allowed.
    f->qtAnimais->SetValor(29);
    f->moDiasLeitao->SetValor(0);
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não pode haver mais que 28 leitões para uma Matriz. A Matriz receptora tem atualmente 0 leitões.")});
    // A refused confirmation must leave no nurse farrowing behind.
    EXPECT_EQ(partoAma(n.matriz), 0);
    f->qtAnimais->SetValor(28);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int p = partoAma(n.matriz);
    ASSERT_GT(p, 0);
    const QString parto = QStringLiteral(" FROM emrParto WHERE cdParto = %1").arg(p);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido") + parto), 28);
    // The piglets count as received, not as born alive, since she did not bear them.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuVivo") + parto), 0);
    // an age of 0: the piglets' mean birth date is the day she took them
    EXPECT_EQ(texto(QStringLiteral("SELECT dtMediaNascimento") + parto), kDesmame.toString(Qt::ISODate));
    EXPECT_EQ(texto(QStringLiteral("SELECT dtInicioParto") + parto), kDesmame.toString(Qt::ISODate));
    EXPECT_EQ(matriz("flEstadoReprodutivo", n.matriz), QStringLiteral("L"));
    EXPECT_EQ(matriz("flMaeDeLeite", n.matriz), QStringLiteral("S"));
    // the window stays for the next sow, cleared
    EXPECT_TRUE(f->seMaeDeLeite->text().trimmed().isEmpty());
    EXPECT_TRUE(f->daMovimentacao->isEnabled());
}

TEST_F(FormMaeDeLeite, IdadeDosLeitoesDaAMediaDeNascimento) {
    const TNinhada n = desmamada(QStringLiteral("MI1"));
    // 9 piglets aged 5 days on 22 April give a mean birth date of 17 April.
    const int p = registra(n, 9, 5);
    ASSERT_GT(p, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT dtMediaNascimento FROM emrParto WHERE cdParto = %1").arg(p)),
              kDesmame.addDays(-5).toString(Qt::ISODate));
    // altered: the same farrowing, new count and age
    auto a = abre('A', p);
    EXPECT_EQ(a->qtAnimais->GetValorInteiro(), 9);
    // The row holds a birth date, so the form has to work the age back: 22 April less 17 April is
    // 5 days.
    EXPECT_EQ(a->moDiasLeitao->GetValorInteiro(), 5);
    EXPECT_FALSE(a->seMaeDeLeite->isEnabled());
    EXPECT_FALSE(a->daMovimentacao->isEnabled());
    a->qtAnimais->SetValor(12);
    // The age still counts from 22 April, so 3 days move the mean birth date to 19 April.
    a->moDiasLeitao->SetValor(3);
    ASSERT_NO_THROW(a->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = %1").arg(p)), 12);
    EXPECT_EQ(texto(QStringLiteral("SELECT dtMediaNascimento FROM emrParto WHERE cdParto = %1").arg(p)),
              kDesmame.addDays(-3).toString(Qt::ISODate));
}

TEST_F(FormMaeDeLeite, DesmamadaAbreSoParaLeitura) {
    const TNinhada n = desmamada(QStringLiteral("MD1"));
    const int p = registra(n, 8, 2);
    ASSERT_GT(p, 0);
    const int ama = inteiro(QStringLiteral("SELECT cdCobertura FROM emrParto WHERE cdParto = %1").arg(p));
    // The weaning hangs on the nurse covering, not on n.cobertura, which already has its own
    // weaning. It takes all 8 piglets received.
    r.InsereDesmame(n.matriz, ama, 1, QDate(2025, 5, 10), 8);
    auto a = abre('A', p);
    // isHidden reads the widget's own flag, so the answer does not depend on the parent being on
    // screen.
    EXPECT_FALSE(a->lbAvisoAlteracao->isHidden());
    // The casts give the list a single element type, as the controls are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(a->seMaeDeLeite), static_cast<QWidget*>(a->daMovimentacao),
                       static_cast<QWidget*>(a->qtAnimais), static_cast<QWidget*>(a->moDiasLeitao)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(a->btConfirmar->isEnabled());
    EXPECT_TRUE(a->btCancelar->isEnabled());
    captura(a.get(), QStringLiteral("mae_de_leite_desmamada"));
}

TEST_F(FormMaeDeLeite, ExclusaoDeixaAMatrizVaziaSemCoberturaNemParto) {
    const TNinhada n = desmamada(QStringLiteral("ME1"));
    const int p = registra(n, 6, 1);
    ASSERT_GT(p, 0);
    // Read before the deletion, because the farrowing row that leads to the nurse covering is gone
    // afterwards.
    const int ama = inteiro(QStringLiteral("SELECT cdCobertura FROM emrParto WHERE cdParto = %1").arg(p));
    auto e = abre('E', p);
    ASSERT_NO_THROW(e->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrParto WHERE cdParto = %1").arg(p)), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdCobertura = %1").arg(ama)), 0);
    // Registering her had set 'L' and 'S'; deleting must take both back, not just remove the rows.
    EXPECT_EQ(matriz("flEstadoReprodutivo", n.matriz), QStringLiteral("V"));
    EXPECT_EQ(matriz("flMaeDeLeite", n.matriz), QStringLiteral("N"));
    // her own litter and weaning stay
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrParto WHERE cdParto = %1").arg(n.parto)), 1);
}

}  // namespace
