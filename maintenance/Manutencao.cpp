/*
 * Decides at start-up whether the program may go on with the configured database, and runs the
 * scheduled maintenance or the Access conversion on the way. The two static entry points build a
 * short-lived TuvdManutencao, whose form holds the database type, the path, the due check and the
 * mark that keeps stations from maintaining at once. The preparation callbacks sit in function
 * statics, so they must be set before a controller or converter is created. Sistema.ini carries
 * the state from one start to the next: the conversion flag and the date of the last maintenance.
 */
#include "maintenance/Manutencao.h"

#include "core/db/BackupFirebird.h"
#include "core/db/Conexao.h"
#include "core/db/MetodosBanco.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "maintenance/ConversorAccessFirebird.h"
#include "maintenance/ManutencaoBD.h"
#include "maintenance/ManutencaoBanco.h"
#include "maintenance/RelogioManutencao.h"
#include "maintenance/vdFormManutencao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Holder shared by DefinePreparoConversor and ConverteAccessFirebird. A static inside a function
// is built on first use, so the callback can be set during start-up whatever the initialization
// order; it stays empty until then.
std::function<void(TvdConversorAccessFirebird&)>& preparoConversor() {
    static std::function<void(TvdConversorAccessFirebird&)> preparo;
    return preparo;
}

std::function<void(TvdManutencaoBD&)>& preparoMotor() {
    static std::function<void(TvdManutencaoBD&)> preparo;
    return preparo;
}

// The database file as this computer reaches it; empty for a database on another computer.
QString arquivoLocal(const QString& caminhoBanco) {
    return RetornaCaminhoRede(RetornaNomeServidor(caminhoBanco), RetornaCaminhoNoServidor(caminhoBanco));
}

bool ehFirebird(const TvdFormManutencao& form) { return form.TipoBanco() == TvdDBType::vddbtypeFirebird; }

// Written less than two minutes ago.
bool recente(const QString& arquivo) {
    // The division drops the remainder: 119 seconds give 1 and count as recent, 120 give 2 and do
    // not. A modification time ahead of the clock gives a negative number and counts as recent
    // too.
    const QFileInfo info(arquivo);
    return info.exists() && info.lastModified().secsTo(QDateTime::currentDateTime()) / 60 < 2;
}
}  // namespace

namespace {
QString contato(const TChaveSistemaIni& chave) {
    // A setting holding only spaces counts as absent, so the message shows the key's default
    // instead of a blank contact.
    const QString valor = LeIniSistema(chave).trimmed();
    return valor.isEmpty() ? QString::fromUtf8(chave.padrao) : valor;
}
}  // namespace

QString MsgSistemaNaoFuncionaMaisAccess() {
    return QStringLiteral(
               "Prezado cliente, \r\n\rPara utilizar o Mirel nesta versão será necessária uma manutenção no banco de dados da sua "
               "granja.\rAssim que possível faça contato com nossa equipe para resolvermos este impedimento.\r\rEstamos "
               "disponíveis para atendê-lo através dos canais abaixo:\r\n\rTelefone: %1\rE-mail: %2\rChat: %3\r\n\rGratos pela "
               "compreensão.")
        .arg(contato(ChaveSistemaIni::AtendimentoFone), contato(ChaveSistemaIni::AtendimentoEmail),
             contato(ChaveSistemaIni::AtendimentoSkype));
}

TuvdManutencao::TuvdManutencao() : m_form(std::make_unique<TvdFormManutencao>()) {
    // Taken once, at construction: a callback defined later reaches only the controllers created
    // after it.
    m_form->preparaMotor = preparoMotor();
}

// Defined here because the unique_ptr needs the complete TvdFormManutencao to delete it, and the
// header only declares that class.
TuvdManutencao::~TuvdManutencao() = default;

void uvdManutencao::DefinePreparoConversor(std::function<void(TvdConversorAccessFirebird&)> preparo) {
    preparoConversor() = std::move(preparo);
}

QString MsgConversaoRealizada() {
    return QStringLiteral("Conversão realizada com sucesso, feche o sistema e abra novamente para finalizar o processo.");
}

bool TuvdManutencao::ConverteAccessFirebird(int produto) {
    // Marked as tried before it runs: a run that ends the program (a crash, a kill) is not
    // tried again at every start.
    const QString antes = LeIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao"), QStringLiteral("N"));
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao"), QStringLiteral("S"));
    TvdConversorAccessFirebird conversor(produto);
    if (preparoConversor()) preparoConversor()(conversor);
    conversor.MostraProgresso = true;
    if (!conversor.Converte()) return false;
    // Puts back the value read at the start rather than a fixed one. The early return above, or an
    // exception, skips this line and leaves "S" in place.
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao"), antes);
    MensagemInformacao(MsgConversaoRealizada());
    return true;
}

// The tests go from the remembered attempt to the edition and then to the location; the first that
// fails answers false without touching the flag.
bool TuvdManutencao::VerificaConversaoAccess() {
    if (LeIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao"), QStringLiteral("N")).trimmed() == QLatin1String("S"))
        return false;
    const IConexaoPtr conexao = ConexaoConfigurada();
    // The configured connection may be missing or have no system; the running executable's own
    // then tells the edition. With neither, the code is 0 and the conversion is refused below.
    const ISistemaPtr sistema = conexao && conexao->RetornaSistema() ? conexao->RetornaSistema() : TFabricaSistema::GetSistemaExecutavel();
    const int produto = sistema ? sistema->GetCodigo() : 0;
    if (produto != 10 && produto != 12) return false;
    if (!BancoLocal()) return false;
    return ConverteAccessFirebird(produto);
}

void uvdManutencao::DefinePreparoMotor(std::function<void(TvdManutencaoBD&)> preparo) { preparoMotor() = std::move(preparo); }

bool uvdManutencao::ExecutaManutencaoInicial(const QString& argumento) {
    bool resultado = true;
    // Lives outside the try so that the handler still knows an Access database was found when the
    // conversion raised.
    bool access = false;
    try {
        TuvdManutencao controlador;
        TvdFormManutencao& form = controlador.Form();
        form.SetTipoBanco(Sessao().tipoBanco);
        access = form.TipoBanco() == TvdDBType::vddbtypeMSAccess;
        if (access) {
            // Converted or not, the program ends: a converted database opens at the next start.
            if (!TuvdManutencao::VerificaConversaoAccess()) MensagemInformacao(MsgSistemaNaoFuncionaMaisAccess());
            return false;
        }
        if (!ehFirebird(form)) return true;
        const QString caminho = form.GetCaminhoBanco();
        const QString local = arquivoLocal(caminho);
        // Both are needed: a path this computer can reach, and a database configured as local.
        const bool bancoLocal = !local.isEmpty() && BancoLocal();
        // No database yet (the first start creates it): nothing to maintain, and a new database's
        // first maintenance is due one interval after it was made.
        if (bancoLocal && !QFileInfo::exists(local)) {
            // An existing date is kept; only a blank one is filled with today, since DataVencida
            // takes a blank date as overdue.
            if (LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")).trimmed().isEmpty())
                GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"),
                                FormataDataIni(RelogioManutencao::Hoje()));
            return true;
        }
        // Asked before the remote branch below, so a database under maintenance ends the start
        // wherever it is.
        if (form.BancoEmManutencao()) return false;
        if (!bancoLocal) {
            TvdManutencaoFirebirdBanco().AtualizaDataSeLivre(caminho);
            return true;
        }
        const bool forcada = argumento == QLatin1String("S");
        if (forcada || form.ManutencaoVencida()) {
            // Set before the run, so a forced maintenance ends the program whether it succeeds or
            // fails.
            if (forcada) resultado = false;
            try {
                // The mark comes first; when it cannot be set, the maintenance is skipped.
                if (form.MarcaManutencao(true)) form.ExecutaManutencao();
            } catch (const std::exception&) {
                // Takes the mark off after a failure, so that the database does not go on looking
                // busy to the other stations.
                form.MarcaManutencao(false);
            }
        }
    } catch (const std::exception& e) {
        // A maintenance error is logged and does not hold the start back: the result stays true
        // unless the run was forced. Only the Access case turns it into a refusal.
        GravaLogConexao(TvdManutencaoBD::RetornaCaminhoBanco(), QStringLiteral(">>> Erro na manutenção inicial: ") + MensagemDaExcecao(e));
        if (access) {
            MensagemInformacao(MsgSistemaNaoFuncionaMaisAccess());
            return false;
        }
    }
    return resultado;
}

bool TuvdManutencao::CopiaSegurancaAntesConversao(const QString& arquivo) {
    bool resultado = false;
    try {
        TuvdManutencao controlador;
        TvdFormManutencao& form = controlador.Form();
        form.SetTipoBanco(Sessao().tipoBanco);
        if (!form.Motor()) return false;
        if (form.BancoEmManutencao()) return false;
        const QString caminho = form.GetCaminhoBanco();
        if (arquivoLocal(caminho).isEmpty() || !BancoLocal()) {
            TvdManutencaoFirebirdBanco().AtualizaDataSeLivre(caminho);
            return false;
        }
        if (form.ManutencaoVencida()) {
            const QString ultimo = form.GetArquivoUltimoBackup();
            // Only the file name of `arquivo` is used; the folder is that of the last maintenance
            // backup.
            const QString alvo = QFileInfo(ultimo).dir().filePath(QFileInfo(arquivo).fileName());
            // Moves the last backup to the requested name, but only when it is fresh, so an old
            // backup is never passed off as the copy. The target is removed first because
            // QFile::rename does not overwrite.
            auto renomeiaRecente = [&] {
                if (!recente(ultimo)) return false;
                QFile::remove(alvo);
                return QFile::rename(ultimo, alvo);
            };
            // A backup made moments ago is enough; otherwise a maintenance is run to produce one,
            // and the same freshness test tells whether it did.
            resultado = renomeiaRecente();
            if (!resultado && form.MarcaManutencao(true)) {
                form.ExecutaManutencao();
                resultado = renomeiaRecente();
            }
        }
    } catch (const std::exception& e) {
        GravaLogConexao(TvdManutencaoBD::RetornaCaminhoBanco(), QStringLiteral(">>> Erro conversor de padrões!\r\n") + MensagemDaExcecao(e));
        resultado = false;
    }
    return resultado;
}
