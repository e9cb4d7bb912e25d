// The SQL times of each Confirmar in the trace: measured from the click, written after the
// save (also a failed one), never carried over to the next save.
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "ContextoCadastroTeste.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives an insert form through Confirma with the SQL trace switched on, then looks for markers in
// the text of the trace file. The form's GravaDados runs the insert on the connection of its
// Ciclo; the fixture ties that connection's WillExecute to GravaLogSQL and its ExecuteComplete to
// GravaTempoSQL, which is how statements and times get recorded. The tests read the whole file
// back and compare positions, because the order in the file shows which save a block of times
// belongs to.
class TfvdCadRacaTempos : public TfvdFormConfirmarCancelarCad2002 {
public:
    QString nome;
    bool falha = false;
    void SetaInfoTabela() override {
        SetNomeTabela(QStringLiteral("emrRaca"));
        SetCampoChave(QStringLiteral("cdRaca"));
    }
    void GravaDados() override {
        TvdQuery q(Ciclo.Conexao());
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrRaca"),
                              {{QStringLiteral("cdRaca"), Codigo()}, {QStringLiteral("nmRaca"), TextoSQL(nome)}});
        // Thrown only after the insert, so the failed save still has a statement in the trace to
        // look for.
        if (falha) throw EvdErro(QStringLiteral("falha provocada"));
    }
};

class TTemposSQLTeste : public TContextoCadastroTeste {
protected:
    void SetUp() override {
        TContextoCadastroTeste::SetUp();
        DefineRespostaMensagens([](TvdMsgType, const QString&) { return 1; });
        // The setting is written first and IniciaLogSQL called after it; TearDown keeps the same
        // order to switch the trace off again.
        GravaIniSistema(QStringLiteral("Config"), QStringLiteral("GravaSQL"), QStringLiteral("S"));
        IniciaLogSQL();
        // The trace of the program's connection, as the data module wires it.
        QObject::connect(&banco.Conexao(), &TvdConnection::WillExecute, &banco.Conexao(), [](const QString& s) { GravaLogSQL(s); });
        QObject::connect(&banco.Conexao(), &TvdConnection::ExecuteComplete, &banco.Conexao(), [](int n) { GravaTempoSQL(n); });
    }
    void TearDown() override {
        GravaIniSistema(QStringLiteral("Config"), QStringLiteral("GravaSQL"), QStringLiteral("N"));
        IniciaLogSQL();
        TContextoCadastroTeste::TearDown();
    }
    std::unique_ptr<TfvdCadRacaTempos> Abre(const QString& nome) {
        auto f = std::make_unique<TfvdCadRacaTempos>();
        // The unique_ptr owns the form; if Qt also deleted it on close, it would be freed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // The object name and the operation letter 'I' set below form the header the first test
        // searches for, "--*** fvdCadRacaTempos - I".
        f->setObjectName(QStringLiteral("fvdCadRacaTempos"));
        f->nome = nome;
        f->SetOperacao(QLatin1Char('I'));
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        return f;
    }
    QString Rastro() { return ambiente.LeArquivo(QStringLiteral("todasSQL.txt")); }
};

TEST_F(TTemposSQLTeste, CadaConfirmarEscreveOsTemposDaSuaGravacao) {
    auto f = Abre(QStringLiteral("RACA TEMPO 1"));
    f->Confirma();
    QString rastro = Rastro();
    const int inicio = rastro.indexOf(QStringLiteral("--*** fvdCadRacaTempos - I"));
    // Each search starts at the previous hit, so the positions can only grow if header, insert and
    // times stand in that order.
    const int insercao = rastro.indexOf(QStringLiteral("RACA TEMPO 1"), inicio);
    const int tempos = rastro.indexOf(QStringLiteral("Tempos utilizados:"), insercao);
    ASSERT_GE(inicio, 0) << rastro.toStdString();
    ASSERT_GT(insercao, inicio);
    ASSERT_GT(tempos, insercao) << rastro.toStdString();
    EXPECT_GT(rastro.indexOf(QStringLiteral("Total = "), tempos), tempos);

    // The second save lists only its own statements.
    f->nome = QStringLiteral("RACA TEMPO 2");
    f->Confirma();
    rastro = Rastro();
    const int segundos = rastro.lastIndexOf(QStringLiteral("Tempos utilizados:"));
    ASSERT_GT(segundos, tempos);
    // The end of the first block of times; the first name must not occur after it, while the
    // second save's own text differs in its last digit.
    const int anterior = rastro.indexOf(QStringLiteral("Total = "), tempos);
    EXPECT_EQ(rastro.indexOf(QStringLiteral("RACA TEMPO 1"), anterior), -1) << "the first save's text came back";
}

TEST_F(TTemposSQLTeste, GravacaoQueFalhaTambemEscreveSeusTempos) {
    auto f = Abre(QStringLiteral("RACA FALHA"));
    f->falha = true;
    EXPECT_THROW(f->Confirma(), EvdErro);
    const QString rastro = Rastro();
    const int insercao = rastro.indexOf(QStringLiteral("RACA FALHA"));
    ASSERT_GE(insercao, 0);
    EXPECT_GT(rastro.indexOf(QStringLiteral("Tempos utilizados:"), insercao), insercao) << rastro.toStdString();
}

}  // namespace
