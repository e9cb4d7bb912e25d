"""The pieces the report-template scripts (gera_modelo*.py) build their templates from: labels,
fields, sums and other calculations, rules, the writer of a template into share/reports, and the
centred title with its period line and the template frame most one-band reports use. Each piece
keeps the key order the committed templates list, so a regenerated template stays byte for byte
the same; a script whose files order a key otherwise sets it after the call."""
import json
import os

NEGRITO = {"negrito": True}
VALOR = "#,##0.00"
PASTA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "share", "reports")


def rotulo(nome, texto, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "rotulo", "nome": nome, "texto": texto, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def campo(nome, col, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "campo", "nome": nome, "campo": col, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def com_altura(padrao):
    """rotulo and campo whose height, when the call gives none, is `padrao` instead of 5."""
    def rotulo_(nome, texto, esq, topo, larg, alt=padrao, **extra):
        return rotulo(nome, texto, esq, topo, larg, alt, **extra)

    def campo_(nome, col, esq, topo, larg, alt=padrao, **extra):
        return campo(nome, col, esq, topo, larg, alt, **extra)

    return rotulo_, campo_


def calculo(nome, col, esq, topo, larg, alt=5, funcao="soma", formato=None, **extra):
    """A calculated field (a count may name no column); the format, when given, comes before the position."""
    c = {"tipo": "calculo", "nome": nome, "funcao": funcao}
    if col is not None:
        c["campo"] = col
    if formato is not None:
        c["formato"] = formato
    c.update({"esquerda": esq, "topo": topo, "largura": larg, "altura": alt})
    c.update(extra)
    return c


def soma(nome, col, esq, topo, larg, formato=VALOR, escopo=None, **extra):
    """A right-aligned sum, 5 high."""
    c = calculo(nome, col, esq, topo, larg, formato=formato, alinhamento="direita")
    if escopo:
        c["escopo"] = escopo
    c.update(extra)
    return c


def linha(nome, esq, topo, larg, **extra):
    return {"tipo": "linha", "nome": nome, "esquerda": esq, "topo": topo, "largura": larg, "altura": 0, **extra}


def vertical(nome, esq, topo, alt, **extra):
    return {"tipo": "linha", "nome": nome, "esquerda": esq, "topo": topo, "largura": 0, "altura": alt, **extra}


def grava(arquivo, m, recuo=2):
    """Writes template `m` as share/reports/`arquivo` (UTF-8, indented by `recuo`, a final newline)."""
    with open(os.path.join(PASTA, arquivo), "w", encoding="utf-8") as f:
        json.dump(m, f, ensure_ascii=False, indent=recuo)
        f.write("\n")


def cabecalho_lista(largura, colunas=(), titulo="Título"):
    """The report centre's list header: title, subtitle and filters (their callbacks fill them),
    then the column captions `colunas` moved down below them."""
    comps = [
        rotulo("Titulo", titulo, 40, 3.8, largura - 80, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
               fonte={"tamanho": 13, "negrito": True}),
        rotulo("SubTitulo", "", 40, 11, largura - 80, 5, alinhamento="centro", aoImprimir="eventoGetSubTituloRelatorio",
               fonte={"tamanho": 10, "negrito": True}),
        rotulo("Filtros", "", 0, 16.5, largura, 4.5, aoImprimir="eventoGetFiltrosRelatorio", fonte={"tamanho": 8}),
        linha("lnCabecalho", 0, 21.5, largura)]
    for c in colunas:
        c = dict(c)
        c["topo"] = c.get("topo", 0) + 22
        comps.append(c)
    return comps


def lista_centro(nome, cab, det, paisagem=True, grupo=None, total="Total:", larguras_grupo=(20, 30)):
    """A list of the report centre: the list header over the captions `cab`, the rows `det`, the
    count at the end and, with `grupo` (column, caption), a header and a count per group, its
    caption and value `larguras_grupo` wide."""
    largura = 277 if paisagem else 190
    modelo = documento(nome, "paisagem" if paisagem else "retrato", {
        "cabecalho": {"nome": "BandaCabecalho", "altura": 28, "componentes": cabecalho_lista(largura, cab)},
        "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det},
        "sumario": {"nome": "BandaSumario", "altura": 8, "componentes": [
            linha("lnSumario", 0, 1, largura),
            rotulo("lbTotalGeral", total, largura - 80, 2.5, 50, 4.5, alinhamento="direita", fonte={"negrito": True}),
            calculo("TotalGeral", None, largura - 28, 2.5, 28, 4.5, "contagem", alinhamento="direita", fonte={"negrito": True}),
        ]},
        "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []},
    })
    if grupo:
        modelo["grupos"] = [grupo_rotulado(*grupo, larguras_grupo, rodape=[
            rotulo("lbTotalGrupo", "Total do grupo:", largura - 80, 0.5, 50, 4.5, alinhamento="direita"),
            calculo("TotalGrupo", None, largura - 28, 0.5, 28, 4.5, "contagem", alinhamento="direita")], altura_rodape=6)]
    return modelo


def grupo_rotulado(coluna, texto, larguras, repete=True, altura=6, topo=1, rodape=(), altura_rodape=2):
    """A group on `coluna` whose header prints the caption `texto` and the value, `larguras` wide."""
    return {
        "nome": "grupo" + coluna, "campo": coluna, "novaPagina": False, "repeteCabecalho": repete,
        "cabecalho": {"nome": "BandaGrupoCab", "altura": altura, "componentes": [
            rotulo("lbGrupo", texto, 0, topo, larguras[0], 4.5, fonte={"negrito": True}),
            campo("Grupo" + coluna, coluna, larguras[0], topo, larguras[1], 4.5, fonte={"negrito": True})]},
        "rodape": {"nome": "BandaGrupoRod", "altura": altura_rodape, "componentes": list(rodape)},
    }


def titulo(texto, larg, evento=None, esq=0, **periodo):
    """The title (its callback when given) and the period line below it."""
    t = rotulo("Titulo", texto, esq, 3.8, larg, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True})
    if evento:
        t["aoImprimir"] = evento
    return [t, rotulo("Periodo", "", esq, 11.5, larg, 5, alinhamento="centro", **periodo)]


def documento(nome, orientacao, bandas, tamanho=8):
    """A template on A4 with the usual margins, in Arial `tamanho`, over the rows of ppGeral."""
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": orientacao, "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": tamanho},
        "bandas": bandas,
    }


def modelo(nome, cabecalho, detalhe, orientacao, sumario=None, grupos=None):
    m = documento(nome, orientacao, {"cabecalho": cabecalho, "detalhe": detalhe})
    if sumario:
        m["bandas"]["sumario"] = sumario
    if grupos:
        m["grupos"] = grupos
    return m
