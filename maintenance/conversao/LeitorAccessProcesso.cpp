/*
 * Reads an Access file through a separate program, run once per request with the file's path and
 * either "--tabelas" or a table name. Its standard output carries a marker and QDataStream data,
 * which the Desserializa functions turn into names or a table. A crash, a timeout or a failing
 * exit code of that program becomes an EvdErro here. The Serializa functions write the layout the
 * Desserializa functions expect, so the two sides must change together.
 */
#include "maintenance/conversao/LeitorAccessProcesso.h"

#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

namespace {
const QByteArray kMarca = QByteArrayLiteral("MIREL-ACCESS-1");
constexpr int kTempoPadraoSegundos = 600;

QDataStream& operator<<(QDataStream& s, const TCampoAccess& c) { return s << c.nome << int(c.tipo); }
QDataStream& operator>>(QDataStream& s, TCampoAccess& c) {
    int tipo = 0;
    s >> c.nome >> tipo;
    c.tipo = static_cast<TTipoCampoJet>(tipo);
    return s;
}

QByteArray serializa(const std::function<void(QDataStream&)>& escreve) {
    QByteArray dados;
    QDataStream s(&dados, QIODevice::WriteOnly);
    // The stream version is fixed to the same value as in desserializa, so the encoding does not
    // depend on the Qt each side runs with.
    s.setVersion(QDataStream::Qt_6_4);
    s << kMarca;
    escreve(s);
    return dados;
}

void desserializa(const QByteArray& dados, const std::function<void(QDataStream&)>& le) {
    QDataStream s(dados);
    s.setVersion(QDataStream::Qt_6_4);
    QByteArray marca;
    s >> marca;
    // Checked before the payload is decoded, so output of another kind is refused rather than read
    // as counts and names.
    if (marca != kMarca) throw EvdErro(QStringLiteral("A leitura do arquivo Access não trouxe dados reconhecíveis."));
    le(s);
    // QDataStream does not raise on short data, it only sets its status; without this test a
    // cut-off answer would pass as a smaller table.
    if (s.status() != QDataStream::Ok) throw EvdErro(QStringLiteral("A leitura do arquivo Access veio incompleta."));
}

class TLeitorAccessProcesso : public TLeitorAccess {
public:
    explicit TLeitorAccessProcesso(QString arquivo) : m_arquivo(std::move(arquivo)) {}

    QStringList Tabelas() override {
        if (!m_lidas) {
            m_tabelas = DesserializaTabelasAccess(le(QStringLiteral("--tabelas"), QStringLiteral("o catálogo")));
            m_lidas = true;
        }
        return m_tabelas;
    }

    // Nothing is kept here: each call runs the program again. TBaseAccess does the caching.
    TTabelaAccess LeTabela(const QString& nome) override {
        return DesserializaTabelaAccess(le(nome, QStringLiteral("a tabela %1").arg(nome)));
    }

private:
    QByteArray le(const QString& pedido, const QString& oque) {
        const QString programa = ProgramaLeitorAccess();
        if (programa.isEmpty())
            throw EvdErro(QStringLiteral("O leitor de arquivos Access (mirel_leitor_access) não foi encontrado na instalação."));
        QProcess p;
        // With the null device as input, the program meets end of file at once if it reads,
        // instead of waiting.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(programa, {m_arquivo, pedido});
        if (!p.waitForStarted(30000))
            throw EvdErro(QStringLiteral("O leitor de arquivos Access não pôde ser executado: %1").arg(p.errorString()));
        const int segundos = TempoLeituraAccessSegundos();
        // The time limit starts once the program is running; the 30 seconds allowed for starting
        // are separate.
        const QDeadlineTimer prazo(qint64(segundos) * 1000);
        QByteArray saida, erro;
        // a damaged file can keep the library complaining: only the start of its complaint is kept
        const auto leErro = [&] {
            const QByteArray parte = p.readAllStandardError();
            if (erro.size() < 4096) erro += parte.left(4096 - erro.size());
        };
        while (p.state() != QProcess::NotRunning && !prazo.hasExpired()) {
            // Waits at most 200 ms at a time, less when the deadline is nearer, so that the error
            // output is also drained while no data arrives.
            p.waitForReadyRead(static_cast<int>(qMin<qint64>(prazo.remainingTime(), 200)));
            saida += p.readAllStandardOutput();
            leErro();
        }
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            // Waits for the killed process to end, up to 5 seconds, before the QProcess is
            // destroyed.
            p.waitForFinished(5000);
            throw EvdErro(QStringLiteral("O arquivo Access \"%1\" está danificado: a leitura de %2 não terminou em %3 segundos.")
                              .arg(m_arquivo, oque)
                              .arg(segundos));
        }
        // Collects what arrived between the last read in the loop and the program's end.
        saida += p.readAllStandardOutput();
        leErro();
        // Tested before the exit code, which means something only after a normal exit.
        if (p.exitStatus() != QProcess::NormalExit)
            throw EvdErro(QStringLiteral("O arquivo Access \"%1\" está danificado: a leitura de %2 foi interrompida.").arg(m_arquivo, oque));
        if (p.exitCode() != 0) {
            const QString motivo = QString::fromUtf8(erro).trimmed();
            throw EvdErro(motivo.isEmpty() ? QStringLiteral("O arquivo Access \"%1\" não pôde ser lido (%2).").arg(m_arquivo, oque)
                                           : motivo);
        }
        return saida;
    }

    QString m_arquivo;
    QStringList m_tabelas;
    bool m_lidas = false;
};
}  // namespace

// The configured path wins and is returned without a check; then come the application's folder,
// the path set at build time and the system's search path. Empty when none has it, which le
// reports as an error.
QString ProgramaLeitorAccess() {
    const QString configurado = LeIniSistema(QStringLiteral("Conversao"), QStringLiteral("ProgramaLeitorAccess")).trimmed();
    if (!configurado.isEmpty()) return configurado;
    const QString nome = QStringLiteral("mirel_leitor_access");
    if (QCoreApplication::instance()) {
        const QFileInfo aoLado(QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome);
        if (aoLado.isExecutable()) return aoLado.absoluteFilePath();
    }
#ifdef MIREL_LEITOR_ACCESS_COMPILADO
    const QFileInfo compilado(QStringLiteral(MIREL_LEITOR_ACCESS_COMPILADO));
    if (compilado.isExecutable()) return compilado.absoluteFilePath();
#endif
    return QStandardPaths::findExecutable(nome);
}

int TempoLeituraAccessSegundos() {
    bool ok = false;
    const int s = LeIniSistema(QStringLiteral("Conversao"), QStringLiteral("TempoLeituraAccess")).trimmed().toInt(&ok);
    // "90" gives 90; a missing value, "abc", "0" or "-5" gives the default of 600.
    return ok && s > 0 ? s : kTempoPadraoSegundos;
}

std::unique_ptr<TLeitorAccess> AbreLeitorAccessProcesso(const QString& arquivo) {
    if (!QFileInfo(arquivo).isFile()) throw EvdErro(QStringLiteral("Arquivo não encontrado: ") + arquivo);
    auto leitor = std::make_unique<TLeitorAccessProcesso>(arquivo);
    // Reads the catalogue now, so an unreadable file fails on opening; the names stay in the
    // reader for later calls.
    leitor->Tabelas();
    return leitor;
}

QByteArray SerializaTabelasAccess(const QStringList& tabelas) {
    return serializa([&](QDataStream& s) { s << tabelas; });
}

QByteArray SerializaTabelaAccess(const TTabelaAccess& t) {
    return serializa([&](QDataStream& s) {
        // The order and the integer widths (32 bits for the field count, 64 for the row count)
        // must match DesserializaTabelaAccess.
        s << t.nome << qint32(t.campos.size());
        for (const TCampoAccess& c : t.campos) s << c;
        s << qint64(t.linhas.size());
        for (const TLinhaAccess& l : t.linhas) s << l;
    });
}

QStringList DesserializaTabelasAccess(const QByteArray& dados) {
    QStringList tabelas;
    desserializa(dados, [&](QDataStream& s) { s >> tabelas; });
    return tabelas;
}

TTabelaAccess DesserializaTabelaAccess(const QByteArray& dados) {
    TTabelaAccess t;
    desserializa(dados, [&](QDataStream& s) {
        qint32 campos = 0;
        s >> t.nome >> campos;
        for (qint32 i = 0; i < campos && s.status() == QDataStream::Ok; ++i) {
            TCampoAccess c;
            s >> c;
            t.campos << c;
        }
        qint64 linhas = 0;
        s >> linhas;
        // The status test ends the loop soon after the data runs out: with 1000 rows announced and
        // 10 present, the 11th read fails and the loop stops. desserializa then raises, so the
        // partial table is never returned.
        for (qint64 i = 0; i < linhas && s.status() == QDataStream::Ok; ++i) {
            TLinhaAccess l;
            s >> l;
            t.linhas << l;
        }
    });
    return t;
}
