#include "core/app/RestauracaoBackup.h"

#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool restauracaoRealizada = false;
}

bool RestauracaoRealizada() { return restauracaoRealizada; }
void DefineRestauracaoRealizada(bool realizada) { restauracaoRealizada = realizada; }

QString SubstituiBancoRestaurado(TvdConnection& conexao, const TBancoRestaurado& r) {
    if (!r.restaurou || r.bancoRestaurado.isEmpty() || r.bancoAtual.isEmpty()) return QStringLiteral("Nenhuma cópia restaurada.");
    if (!QFileInfo::exists(r.bancoRestaurado)) return QStringLiteral("Arquivo não encontrado \"%1\".").arg(r.bancoRestaurado);
    conexao.Close();
    QString erro;
    const bool mesmoTipo = r.tipoRestaurado == r.tipoAtual;
    bool renomeado = false;
    if (!r.bancoAuxiliar.isEmpty()) QFile::remove(r.bancoAuxiliar);
    if (mesmoTipo && QFileInfo::exists(r.bancoAtual)) {
        if (r.bancoAuxiliar.isEmpty() || !QFile::rename(r.bancoAtual, r.bancoAuxiliar))
            erro = QStringLiteral("Não foi possível renomear \"%1\" para \"%2\".").arg(r.bancoAtual, r.bancoAuxiliar);
        else renomeado = true;
    }
    if (erro.isEmpty()) {
        QFile::remove(r.bancoAtual);
        if (!QFile::copy(r.bancoRestaurado, r.bancoAtual)) {
            erro = QStringLiteral("Não foi possível copiar \"%1\" para \"%2\".").arg(r.bancoRestaurado, r.bancoAtual);
            QFile::remove(r.bancoAtual);
            if (renomeado) QFile::rename(r.bancoAuxiliar, r.bancoAtual);
        } else {
            QFile::setPermissions(r.bancoAtual, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    try {
        conexao.Open();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("SubstituiBancoRestaurado: ") + MensagemDaExcecao(e));
        if (erro.isEmpty()) erro = MensagemDaExcecao(e);
    }
    return erro;
}
