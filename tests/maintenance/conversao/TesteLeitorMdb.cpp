/*
 * Tests reading an Access file two ways: with the library inside the test process, and through a
 * reader program in a process of its own. Both offer Tabelas and LeTabela, so the results can be
 * set side by side, and the mdb-tables and mdb-export tools give an independent view of the same
 * file. The LeitorMdb fixture writes a small typed table to disk before each of its tests. The
 * rest covers failures, from an absent file to damaged ones that crash or hang the reader, which
 * must all end as an EvdErro.
 */
#include "ArquivoJetTeste.h"
#include "TabelasAccessTeste.h"
#include "core/util/Excecoes.h"
#include "core/util/LinhaComando.h"
#include "maintenance/conversao/ConversaoFirebirdController.h"
#include "maintenance/conversao/LeitorAccessProcesso.h"
#include "maintenance/conversao/LeitorMdb.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace AccessTeste;

namespace {
// One column for each field type under test. The first row fills them all, the second mixes nulls
// with negative numbers and a date at midnight, the third has nulls in other columns. The yes/no
// field has a value in every row, because Jet cannot store a null there. Currency is kept as text
// with four decimals.
TTabelaAccess TabelaTipada() {
    return Tabela("emrCausa",
                  {Campo("cdCausa"), Campo("nmCausa", TTipoCampoJet::Texto), Campo("nuOrdem", TTipoCampoJet::Inteiro),
                   Campo("vlPeso", TTipoCampoJet::Duplo), Campo("dtCadastro", TTipoCampoJet::DataHora),
                   Campo("flAtiva", TTipoCampoJet::Booleano), Campo("vlPreco", TTipoCampoJet::Moeda),
                   Campo("deObs", TTipoCampoJet::Texto), Campo("deHistorico", TTipoCampoJet::Memo),
                   Campo("blFoto", TTipoCampoJet::OLE)},
                  {{qint64(26), QStringLiteral("Morte súbita"), qint64(3), 12.5, DataHora(2024, 3, 15, 14, 30), true,
                    QStringLiteral("1234.5600"), QStringLiteral("O'Brien"), QStringLiteral("Linha 1; linha 2 çã"),
                    QByteArray("\x00\xff\x10", 3)},
                   {qint64(30), QVariant(), qint64(-2), -0.25, DataHora(2024, 3, 15), false, QStringLiteral("0.0100"), QVariant(),
                    QVariant(), QVariant()},
                   {qint64(31), QStringLiteral("Descarte"), QVariant(), QVariant(), QVariant(), false, QVariant(),
                    QStringLiteral("x"), QStringLiteral("curto"), QVariant()}});
}

class LeitorMdb : public ::testing::Test {
protected:
    void SetUp() override {
        // The file object ends with SetUp, which flushes and closes it, so the data is on disk
        // before a test opens the path.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ArquivoJet4(TabelaTipada()));
    }
    // Must stay above caminho, whose initializer calls it.
    TAmbienteTeste ambiente;
    QString caminho = ambiente.Arquivo("granja.mdb");
};
}  // namespace

TEST_F(LeitorMdb, TabelasComAsDoSistema) {
    auto leitor = AbreLeitorMdb(caminho);
    // The reader also lists the system catalogue, while mdb-tables leaves system tables out by
    // default; hence the two different expectations.
    EXPECT_EQ(leitor->Tabelas(), (QStringList{"MSysObjects", "emrCausa"}));
    // mdb-tables lists the same user table
    const TResultadoComando r = TvdCommandLine::Executa("mdb-tables", {"-1", caminho});
    ASSERT_TRUE(r.Sucesso()) << r.saida.toStdString();
    EXPECT_EQ(r.saida.trimmed(), QStringLiteral("emrCausa"));
}

TEST_F(LeitorMdb, CamposETiposELinhasComNulos) {
    auto base = TConversaoFirebirdController::ConectaAccess(caminho);
    // Asked for in capitals although the file holds emrCausa: the lookup ignores case.
    const TTabelaAccess& t = TConversaoFirebirdController::AbreTabela(*base, "EMRCAUSA");
    const TTabelaAccess esperada = TabelaTipada();
    // ASSERT, because the loops below index both lists with the same positions.
    ASSERT_EQ(t.campos.size(), esperada.campos.size());
    for (int i = 0; i < t.campos.size(); ++i) {
        EXPECT_EQ(t.campos[i].nome, esperada.campos[i].nome);
        EXPECT_EQ(t.campos[i].tipo, esperada.campos[i].tipo) << i;
    }
    ASSERT_EQ(t.linhas.size(), 3);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < t.campos.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "linha " << r << " campo " << i);
            // The expected value decides how to compare. Currency is text on both sides and is
            // compared as a number, so that "0.0100" and "0.01" count as equal; what is left must
            // match exactly, type included.
            const QVariant& e = esperada.linhas[r][i];
            const QVariant& l = t.linhas[r][i];
            if (e.isNull()) EXPECT_TRUE(l.isNull()) << l.toString().toStdString();
            else if (e.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(l.toDouble(), e.toDouble());
            else if (e.typeId() == QMetaType::QDateTime) EXPECT_EQ(l.toDateTime(), e.toDateTime());
            else if (esperada.campos[i].tipo == TTipoCampoJet::Moeda) EXPECT_DOUBLE_EQ(l.toString().toDouble(), e.toString().toDouble());
            else EXPECT_EQ(l, e);
        }
}

TEST_F(LeitorMdb, MesmasLinhasQueOMdbExport) {
    auto leitor = AbreLeitorMdb(caminho);
    const TTabelaAccess t = leitor->LeTabela("emrCausa");
    const TResultadoComando r =
        TvdCommandLine::Executa("mdb-export", {"-H", "-d", "|", "-q", "", "-b", "hex", "-D", "%Y-%m-%d %H:%M:%S", "-T", "%Y-%m-%d %H:%M:%S", caminho, "emrCausa"});
    ASSERT_TRUE(r.Sucesso()) << r.saida.toStdString();
    // Trimming takes off only the final line break: the last row ends in a null, so its line
    // closes with a | and keeps its empty last field.
    const QStringList linhas = r.saida.trimmed().split('\n');
    ASSERT_EQ(linhas.size(), t.linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList valores = linhas[i].split('|');
        ASSERT_EQ(valores.size(), t.campos.size()) << linhas[i].toStdString();
        for (int c = 0; c < valores.size(); ++c) {
            SCOPED_TRACE(linhas[i].toStdString());
            const QVariant& v = t.linhas[i][c];
            const QString& texto = valores[c];
            // Without quotes a null and an empty text look alike in the export, so a null can only
            // be checked as an empty field.
            if (v.isNull()) EXPECT_TRUE(texto.isEmpty()) << c;
            else if (t.campos[c].tipo == TTipoCampoJet::DataHora) EXPECT_EQ(texto, v.toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
            else if (t.campos[c].tipo == TTipoCampoJet::Booleano) EXPECT_EQ(texto == "1", v.toBool());
            else if (t.campos[c].tipo == TTipoCampoJet::OLE) EXPECT_EQ(texto.toUpper(), QString::fromLatin1(v.toByteArray().toHex()).toUpper());
            else if (v.typeId() == QMetaType::Double || t.campos[c].tipo == TTipoCampoJet::Moeda)
                EXPECT_DOUBLE_EQ(texto.toDouble(), v.toString().toDouble());
            else EXPECT_EQ(texto, v.toString());
        }
    }
}

TEST(LeitorMdbErros, ArquivoAusenteOuQueNaoEAccess) {
    TAmbienteTeste ambiente;
    try {
        AbreLeitorMdb(ambiente.Arquivo("falta.mdb"));
        ADD_FAILURE();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo não encontrado: ") + ambiente.Arquivo("falta.mdb"));
    }
    // The file exists and is not short, but its content is no Access database, so the error must
    // come from looking at the bytes.
    ambiente.EscreveArquivo("texto.mdb", QString(5000, 'x'));
    EXPECT_THROW(AbreLeitorMdb(ambiente.Arquivo("texto.mdb")), EvdErro);
    QFile f(ambiente.Arquivo("granja.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A well-formed file with one table; here the error is due to the unknown table name.
    f.write(ArquivoJet4(Tabela("emrCausa", {Campo("cdCausa")}, {{qint64(1)}})));
    f.close();
    EXPECT_THROW(AbreLeitorMdb(ambiente.Arquivo("granja.mdb"))->LeTabela("emrMonta"), EvdErro);
}

// ---- the reader program: the conversion reads the file in a process of its own

TEST_F(LeitorMdb, ProgramaLeitorTrazOMesmoQueABiblioteca) {
    const auto direto = AbreLeitorMdb(caminho);
    const auto processo = AbreLeitorAccessProcesso(caminho);
    EXPECT_EQ(processo->Tabelas(), direto->Tabelas());
    const TTabelaAccess a = direto->LeTabela("emrCausa");
    // The name in capitals must find the table as well, and nome must come back as the file spells
    // it, not as it was asked for.
    const TTabelaAccess b = processo->LeTabela("EMRCAUSA");
    EXPECT_EQ(b.nome, a.nome);
    ASSERT_EQ(b.campos.size(), a.campos.size());
    for (int i = 0; i < a.campos.size(); ++i) {
        EXPECT_EQ(b.campos[i].nome, a.campos[i].nome);
        EXPECT_EQ(b.campos[i].tipo, a.campos[i].tipo);
    }
    ASSERT_EQ(b.linhas.size(), a.linhas.size());
    for (int r = 0; r < a.linhas.size(); ++r)
        for (int i = 0; i < a.campos.size(); ++i) {
            // The null state is checked apart from the value, so a failure tells whether a null or
            // the content was lost between the two processes.
            EXPECT_EQ(b.linhas[r][i].isNull(), a.linhas[r][i].isNull()) << r << ' ' << i;
            EXPECT_EQ(b.linhas[r][i], a.linhas[r][i]) << r << ' ' << i;
        }
    try {
        // An error met while reading in the other process must reach the caller as an EvdErro with
        // a message that names the table.
        processo->LeTabela("emrMonta");
        ADD_FAILURE();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O arquivo Access não tem a tabela emrMonta."));
    }
}

TEST(LeitorAccessProcesso, ArquivoAusenteOuQueNaoEAccess) {
    TAmbienteTeste ambiente;
    try {
        // The failure comes on opening, before a table is asked for, and with the same text as
        // from the library reader.
        AbreLeitorAccessProcesso(ambiente.Arquivo("falta.mdb"));
        ADD_FAILURE();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo não encontrado: ") + ambiente.Arquivo("falta.mdb"));
    }
    ambiente.EscreveArquivo("texto.mdb", QString(5000, 'x'));
    try {
        AbreLeitorAccessProcesso(ambiente.Arquivo("texto.mdb"));
        ADD_FAILURE();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O arquivo %1 não é um banco de dados Access.").arg(ambiente.Arquivo("texto.mdb")));
    }
}

// The damaged files of the start-up test: the library crashes on the first seeds and keeps
// reading for ever on the others; through the reader program each is a message.
TEST(LeitorAccessProcesso, ArquivoDanificadoViraMensagem) {
    TAmbienteTeste ambiente;
    // Sets the reading limit to 3 seconds before a reader is opened; the message expected at the
    // end quotes the same number.
    GravaIniSistema(QStringLiteral("Conversao"), QStringLiteral("TempoLeituraAccess"), QStringLiteral("3"));
    // Every seed damages these same good bytes, so one round does not build on the damage of
    // another.
    const QByteArray bom = ArquivoJet4(TabelaDanificavel());
    for (const TSementeDanificada& s : kSementesDanificadas) {
        SCOPED_TRACE(s.semente);
        const QString arquivo = ambiente.Arquivo(QStringLiteral("danificado_%1.mdb").arg(s.semente));
        {
            // The inner block closes the file before another process reads it.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(DanificaArquivoJet(bom, s.semente));
        }
        // the library alone, in a process of its own, does what the seed says
        QProcess p;
        // With an empty standard input the program cannot sit waiting for the test to send
        // something, so a hang is due to the file.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(ProgramaLeitorAccess(), {arquivo, QStringLiteral("emrMonta")});
        ASSERT_TRUE(p.waitForStarted());
        // Three seconds tell the two kinds of damage apart: a hanging seed is still running by
        // then, a crashing one has ended.
        const bool terminou = p.waitForFinished(3000);
        if (s.trava) {
            EXPECT_FALSE(terminou);
        } else {
            EXPECT_TRUE(terminou);
            // Looked at before the kill below, which would itself make a running process count as
            // crashed.
            EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        }
        // Ends a hanging reader and waits until it is gone, before the same file is read again and
        // before p is destroyed. For a process that has already ended this has no effect.
        p.kill();
        p.waitForFinished();
        // through the reader: one message, nothing more
        try {
            // The message may come from the opening or from the table read; the test accepts
            // either.
            AbreLeitorAccessProcesso(arquivo)->LeTabela(QStringLiteral("emrMonta"));
            ADD_FAILURE() << "a leitura devia falhar";
        } catch (const EvdErro& e) {
            // Start and end are checked separately, which leaves open what the message says was
            // being read. The ending must tell the cases apart: out of time for a hang,
            // interrupted for a crash.
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("O arquivo Access \"%1\" está danificado: a leitura de ").arg(arquivo)))
                << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().endsWith(s.trava ? QStringLiteral(" não terminou em 3 segundos.") : QStringLiteral(" foi interrompida.")))
                << e.Mensagem().toStdString();
        }
    }
}
