// The cause registration on a farm database, current farm 1: the occurrence rows written with
// the cause, the required animal kind and occurrence, the reproductive-problem question, the
// animal kinds a farm's production system allows, and the deletion guard.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "registrations/TfmrCadCausaIAE.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Fills in the cause form as a user would and checks the emrCausa row together with its
// emrCausaOcorrencia rows. Granja writes farm 1 and reloads the global ContextoGranja from it, so
// it has to run before Abre for the form to follow that farm's production system. Registro feeds
// the alteration and deletion modes, and messages are answered automatically and kept in
// mensagens.
class TCadCausaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // The farm context is global, so it is copied before Granja overwrites it and put back in
        // TearDown for the tests that follow.
        m_globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        Granja(QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("S"));
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the object is destroyed.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = m_globais;
    }
    // Farm 1 with its production system, breeding and finishing phases.
    void Granja(const QString& sps, const QString& reproducao, const QString& terminacao) {
        // Deleting first lets a test call this again for a different farm 1 after SetUp has
        // already inserted one.
        banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa = 1"));
        banco.Conexao().ExecutaComando(
            QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flReproducao, flMaternidade, flPreCreche, flCreche, "
                           "flRecria, flTerminacao) VALUES (1, 'GRANJA 1', '%1', '%2', '%2', 'N', 'S', 'N', '%3')")
                .arg(sps, reproducao, terminacao));
        // Starts from an empty context so that nothing loaded for the earlier version of the farm
        // survives.
        ContextoGranja = TGlobaisGranja();
        DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
        CarregaDadosGranja(banco.Conexao(), ContextoGranja, false);
    }
    // The form holds dados without owning it, so the query must live longer than the form; the
    // unique_ptr owns the form, hence no deletion on close.
    std::unique_ptr<TfmrCadCausaIAE> Abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfmrCadCausaIAE>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        f->show();
        return f;
    }
    std::unique_ptr<TvdQuery> Registro(const QString& cd) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << QStringLiteral("SELECT * FROM emrCausa WHERE cdCausa = ") + cd;
        q->Open();
        return q;
    }
    // "type type ..." of the cause's occurrence rows, in the order written.
    QString Tipos(const QString& cd) {
        TvdQuery q(&banco.Conexao());
        // Sorting by the row's own key gives the order of writing; a cause without rows gives an
        // empty text.
        q.SQL() << QStringLiteral("SELECT cdTipoOcorrencia FROM emrCausaOcorrencia WHERE cdCausa = ") + cd +
                       QStringLiteral(" ORDER BY cdCausaOcorrencia");
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0).AsString();
        return l.join(QLatin1Char(' '));
    }
    QString Texto(const QString& sql) { return ValorTexto(banco.Conexao(), sql); }

    // Members are built in this order and destroyed in reverse: the database takes the
    // environment, so it must come after it.
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TRestauraAplicacao restaura;
    QStringList mensagens;
    TGlobaisGranja m_globais;
};

TEST_F(TCadCausaTeste, DescarteEMorteGravamDuasOcorrenciasEDesmarcarMorteDeixaUma) {
    QString cd;
    {
        auto f = Abre('I');
        EXPECT_TRUE(f->cbDesativar->isHidden());  // nothing to deactivate yet
        f->ednmCausa->setText(QStringLiteral("PROBLEMA DE APRUMO"));
        f->btMatriz->click();
        // Death is ticked before discard, yet the rows come out as "2 1": the form fixes the
        // order, not the clicks.
        f->cbMorte->SetChecked(true);
        f->cbDescarte->SetChecked(true);
        f->Confirma();
        cd = f->Codigo();
        ASSERT_FALSE(cd.isEmpty()) << mensagens.join('|').toStdString();
    }
    EXPECT_EQ(Tipos(cd), QStringLiteral("2 1"));  // discard first
    EXPECT_EQ(Texto("SELECT flMatriz || flMarra || flSituacao FROM emrCausa WHERE cdCausa = " + cd), QStringLiteral("SNA"));
    {
        auto dados = Registro(cd);
        auto f = Abre('A', dados.get());
        EXPECT_TRUE(f->cbMorte->Checked());
        EXPECT_FALSE(f->cbDesativar->isHidden());
        // Unticking must remove the row of type 1 and leave type 2 in place.
        f->cbMorte->SetChecked(false);
        f->Confirma();
    }
    EXPECT_EQ(Tipos(cd), QStringLiteral("2"));
}

TEST_F(TCadCausaTeste, ProblemaReprodutivoSoParaDescarteDeMatriz) {
    auto f = Abre('I');
    f->ednmCausa->setText(QStringLiteral("ANESTRO PROLONGADO"));
    f->cbDescarte->SetChecked(true);
    EXPECT_TRUE(f->rgProblemaReprodutivo->isHidden());
    f->ckMatriz->SetChecked(true);
    EXPECT_FALSE(f->rgProblemaReprodutivo->isHidden());  // sows and discard: the question is asked
    // The question is answered and then hidden by unticking sows, and the cause must still be
    // saved with N.
    f->rgProblemaReprodutivo->SetItemIndex(0);
    f->ckMatriz->SetChecked(false);
    EXPECT_TRUE(f->rgProblemaReprodutivo->isHidden());
    // Another animal kind is needed here, since Confirma refuses a cause with none.
    f->ckMarra->SetChecked(true);
    f->Confirma();
    EXPECT_EQ(Texto("SELECT flDescarteProblemaReprodutivo FROM emrCausa WHERE cdCausa = " + f->Codigo()), QStringLiteral("N"));
}

TEST_F(TCadCausaTeste, RecusasDeNomeOcorrenciaEAnimal) {
    // The database already comes with causes, so the test compares with a count taken beforehand
    // rather than a fixed number.
    const qint64 antes = ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrCausa");
    auto f = Abre('I');
    struct Caso {
        const char* nome;
        bool ocorrencia, animal;
        QString mensagem;
    } casos[] = {
        {"aborto", true, true, QStringLiteral("Causa já cadastrada.")},  // the seed's "ABORTO", whatever the case
        {"NOVA CAUSA", false, true, msg_eCausaSemOcorrencia},
        {"NOVA CAUSA", true, false, msg_eCausaSemAnimal},
    };
    for (const Caso& c : casos) {
        // The same form serves all the cases; without clearing, the second comparison would also
        // find the first message.
        mensagens.clear();
        f->ednmCausa->setText(QString::fromLatin1(c.nome));
        f->cbMorte->SetChecked(c.ocorrencia);
        f->ckReprodutor->SetChecked(c.animal);
        EXPECT_THROW(f->Confirma(), EAbortSilencioso) << c.nome;
        EXPECT_EQ(mensagens, QStringList{c.mensagem}) << c.nome;
    }
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrCausa"), antes);
}

TEST_F(TCadCausaTeste, GranjaDeTerminacaoSoTerminados) {
    Granja(QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("S"));
    auto f = Abre('I');
    EXPECT_TRUE(f->btMatriz->isHidden());
    EXPECT_TRUE(f->cbDescarte->isHidden());  // no sows, no discards
    // With discard hidden, death moves into its place so that no gap is left.
    EXPECT_EQ(f->cbMorte->pos(), f->cbDescarte->pos());
    EXPECT_TRUE(f->ckTerminado->Checked());  // preset: the only kind the farm has
    f->ednmCausa->setText(QStringLiteral("BRONCOPNEUMONIA GRAVE"));
    f->cbMorte->SetChecked(true);
    f->Confirma();
    EXPECT_EQ(Tipos(f->Codigo()), QStringLiteral("1"));
    EXPECT_EQ(Texto("SELECT flTerminado FROM emrCausa WHERE cdCausa = " + f->Codigo()), QStringLiteral("S"));
}

TEST_F(TCadCausaTeste, DesativarECausaUsadaNaoExclui) {
    auto dados = Registro(QStringLiteral("3"));
    {
        auto f = Abre('A', dados.get());
        f->cbDesativar->SetChecked(true);
        f->Confirma();
    }
    EXPECT_EQ(Texto("SELECT flSituacao FROM emrCausa WHERE cdCausa = 3"), QStringLiteral("I"));
    // This occurrence uses cause 3, which is what must block the deletion.
    banco.Conexao().ExecutaComando(
        QStringLiteral("INSERT INTO emrOcorrencia (cdOcorrencia, cdEmpresa, cdCausa, cdTipoOcorrencia, dtOcorrencia) VALUES (1, 1, 3, 2, '2025-01-01')"));
    // Read again because the form above changed the row; the form that used the old query is
    // already destroyed.
    dados = Registro(QStringLiteral("3"));
    auto f = Abre('E', dados.get());
    // A try block is used because the text of the error matters too; reaching ADD_FAILURE means
    // that nothing was thrown.
    try {
        f->Confirma();
        ADD_FAILURE() << "deleted a cause in use";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de Ocorrência"));
    }
    EXPECT_EQ(Tipos(QStringLiteral("3")), QStringLiteral("2"));  // the occurrence rows rolled back too
}

}  // namespace
