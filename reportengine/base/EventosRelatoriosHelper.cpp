/*
 * Sets the visibility or width of a report component at the moment it prints. The sow-card
 * callbacks read the farm's flags, the product code or the window's option, and the agenda
 * callback reads the current row. The result is written straight into the component passed in, and
 * no state is kept between calls.
 */
#include "reportengine/base/EventosRelatoriosHelper.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"

namespace {
// Only an upper-case S counts as yes once blanks are trimmed; an empty flag hides the component.
bool S(const QString& v) { return v.trimmed() == QLatin1String("S"); }
}  // namespace

void TmrEventosRelatorioFichaMatrizHelper::eventoMostrarPesoDaMatriz(TComponenteImpresso& c) { c.visivel = S(ContextoGranja.flPesoMatriz); }

void TmrEventosRelatorioFichaMatrizHelper::eventoMostrarAEspessuraDoToucinho(TComponenteImpresso& c) {
    c.visivel = S(ContextoGranja.flEspessuraToucinhoMatriz);
}

void TmrEventosRelatorioFichaMatrizHelper::eventoMostrarMachoEFemea(TComponenteImpresso& c) {
    c.visivel = vdAplicacao.GetSistema().trimmed() == QLatin1String("12");
}

void TmrEventosRelatorioFichaMatrizHelper::eventoMostrarBaixaViabilidade(TComponenteImpresso& c) {
    c.visivel = S(ContextoGranja.flLeitoesBaixaViabilidade);
}

void TmrEventosRelatorioFichaMatrizHelper::eventoFichaMatrizEspacoRegistroOperacao(TComponenteImpresso& c, bool mostra,
                                                                                  const QStringList& dados) {
    // Lowered once, so the names compared below must be written in lower case.
    const QString nome = c.Nome().toLower();
    // A shape named "rg..." is a region of the card: only the identification region follows the option.
    if (c.modelo.tipo == TTipoComponente::Retangulo && nome.startsWith(QLatin1String("rg"))) {
        if (nome == QLatin1String("rgidmatriz")) c.visivel = mostra;
        return;
    }
    c.visivel = mostra;
    if (!mostra || c.modelo.tipo != TTipoComponente::SubRelatorio) return;
    static const std::pair<const char*, const char*> porEstado[] = {
        {"srinfocobertura", "V"}, {"srinfoparto", "G"}, {"srinfodesmame", "L"}};
    // A sub-report not in the table keeps the visibility of the option. With state "G",
    // srInfoParto stays and srInfoCobertura is hidden.
    for (const auto& [sub, estado] : porEstado)
        if (nome == QLatin1String(sub))
            c.visivel = FindFieldValueAsString(c.contexto, dados, QStringLiteral("flEstadoReprodutivo")).trimmed() == QLatin1String(estado);
}

QString TmrEventosRelatorioFichaMatrizHelper::FindFieldValueAsString(const IContextoImpressao& contexto, const QStringList& dados,
                                                                    const QString& campo, const QString& padrao) {
    // The first data set with the column wins even when its value is empty, so the order of the
    // list matters.
    for (const QString& d : dados)
        if (contexto.TemColuna(d, campo)) return contexto.ValorCorrente(d, campo).toString();
    return padrao;
}

void TmrEventosRelatorioAgendaHelper::eventoAlterarLarguraDaColuna(TComponenteImpresso& c) {
    // The column must exist and hold more than blanks; a blank fourth column gives the wide
    // 51.329.
    const bool quarta = c.TemColuna(QStringLiteral("nmCampoAuxiliar4")) &&
                        !c.Valor(QStringLiteral("nmCampoAuxiliar4")).toString().trimmed().isEmpty();
    c.largura = quarta ? 23.813 : 51.329;
}
