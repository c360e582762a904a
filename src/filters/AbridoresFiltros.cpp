// Which settings window each row of the filter list opens. One row per
// filter, in the fixed filter order; nullptr keeps the row's button disabled
// until its window exists. To hook a window in: include its header below and
// replace its row's nullptr by Abrir<frmFiltroX>. The rows are kept apart by
// blank lines so windows added at the same time merge cleanly.
#include "filters/frmFiltros.h"

#include "filters/frmFiltroALTOSBAJOS.h"

#include "filters/frmFiltroDECENAS.h"

#include "filters/frmFiltroGRUPOS.h"

#include "filters/groups/frmFiltroGRURELACIONADOS.h"

#include "filters/frmFiltroPARESIMPARES.h"

#include "filters/frmFiltroSEGUIDOS.h"

#include "filters/groups/frmFiltroPOSICIONES.h"

#include "filters/frmFiltroHOMOLOGOS.h"

#include "filters/frmFiltroCOLINDANTES.h"

#include "filters/groups/frmFiltroGRUPOSENTRELIMITES.h"

#include "filters/groups/frmFiltroGRUPOSApuestas.h"

#include "filters/groups/frmFiltroVALORACIONES.h"

#include "filters/frmFiltroDISTANCIAS.h"

#include "filters/frmFiltroSUMAS.h"

#include "filters/frmFiltroTERMINACIONES.h"

#include "filters/frmFiltroSUMASPORTRIOS.h"

namespace zephalin {

namespace {

template <class Ventana>
void Abrir(frmFiltros& lista)
{
    Ventana ventana(lista);
    ventana.exec();
}

} // namespace

const std::array<frmFiltros::Abridor, 17>& frmFiltros::AbridoresFiltros()
{
    static const std::array<Abridor, 17> abridores = {
        nullptr,

        /*  1 BAJOS Y ALTOS */ Abrir<frmFiltroALTOSBAJOS>,

        /*  2 DECENAS */ Abrir<frmFiltroDECENAS>,

        /*  3 DISTANCIAS */ Abrir<frmFiltroDISTANCIAS>,

        /*  4 GRUPOS DE NUMEROS */ Abrir<frmFiltroGRUPOS>,

        /*  5 GRUPOS RELACIONADOS */ Abrir<frmFiltroGRURELACIONADOS>,

        /*  6 PARES E IMPARES */ Abrir<frmFiltroPARESIMPARES>,

        /*  7 SEGUIDOS */ Abrir<frmFiltroSEGUIDOS>,

        /*  8 SUMAS */ Abrir<frmFiltroSUMAS>,

        /*  9 TERMINACIONES */ Abrir<frmFiltroTERMINACIONES>,

        /* 10 POSICIONES */ Abrir<frmFiltroPOSICIONES>,

        /* 11 HOMOLOGOS */ Abrir<frmFiltroHOMOLOGOS>,

        /* 12 GRUPOS DE APUESTAS */ Abrir<frmFiltroGRUPOSApuestas>,

        /* 13 GRUPOS VALORACIONES */ Abrir<frmFiltroVALORACIONES>,

        /* 14 SUMAS POR TRIOS */ Abrir<frmFiltroSUMASPORTRIOS>,

        /* 15 COLINDANTES */ Abrir<frmFiltroCOLINDANTES>,

        /* 16 GRUPOS ENTRE LIMITES */ Abrir<frmFiltroGRUPOSENTRELIMITES>,
    };
    return abridores;
}

} // namespace zephalin
